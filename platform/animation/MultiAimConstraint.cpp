/*
 * Aims a bone by rotating its base pose until the aim axis points at the weighted mean of the
 * sources, then blending by the weight. OnEnable registers the constraint with the animation
 * system, whose calls to Apply do the work. Apply first decides whether the bone still holds the
 * constraint's last output or a fresh pose, and Aimed then computes from that base alone.
 */
#include "platform/animation/MultiAimConstraint.h"

#include <algorithm>

#include "platform/Transform.h"
#include "platform/animation/AnimationSystem.h"

namespace engine {

namespace {
constexpr float kMinAimDistance = 1e-5f;
}

void WeightedTransform::Describe(TypeBuilder<WeightedTransform>& t) {
    t.Field("transform", &WeightedTransform::transform).Field("weight", &WeightedTransform::weight);
}

void MultiAimConstraintData::Describe(TypeBuilder<MultiAimConstraintData>& t) {
    t.Field("constrainedObject", &MultiAimConstraintData::constrainedObject)
        .Field("aimAxis", &MultiAimConstraintData::aimAxis)
        .Field("sourceObjects", &MultiAimConstraintData::sourceObjects);
}

void MultiAimConstraint::Describe(TypeBuilder<MultiAimConstraint>& t) {
    t.Field("weight", &MultiAimConstraint::weight_).Field("data", &MultiAimConstraint::data);
}

void MultiAimConstraint::OnEnable() {
    weight_ = std::clamp(weight_, 0.0f, 1.0f);
    // Enabling again must not register the constraint a second time.
    if (!tracked_) {
        tracked_ = true;
        AnimationSystem::Current().Track(*this);
    }
}

void MultiAimConstraint::SetWeight(float weight) { weight_ = std::clamp(weight, 0.0f, 1.0f); }

Transform& MultiAimConstraint::Constrained() const {
    return data.constrainedObject ? *data.constrainedObject : GetTransform();
}

Quaternion MultiAimConstraint::Aimed(const Transform& bone) const {
    Vector3 sum{};
    float total = 0;
    for (const WeightedTransform& source : data.sourceObjects) {
        const float w = std::clamp(source.weight, 0.0f, 1.0f);
        if (w <= 0 || !source.transform) continue;
        sum += source.transform->Position() * w;
        total += w;
    }
    // Dividing by the total makes weights relative: weight 1 at x 0 and weight 0.5 at x 3 give 1.5
    // / 1.5, so x 1. With no usable source the base pose stands.
    if (total <= 0) return base_;
    const Quaternion parent = bone.Parent() ? bone.Parent()->Rotation() : Quaternion::Identity();
    const Quaternion world = parent * base_;
    const Vector3 toTarget = sum / total - bone.Position();
    if (toTarget.Magnitude() <= kMinAimDistance) return base_;
    const Quaternion aim = Quaternion::FromToRotation(world * data.aimAxis, toTarget) * world;
    // The blend is done in world space, so the parent's rotation is taken off again before the
    // result is stored as a local rotation.
    return (Quaternion::Inverse(parent) * Quaternion::Slerp(world, aim, weight_)).Normalized();
}

void MultiAimConstraint::Apply() {
    Transform& bone = Constrained();
    // If nobody else wrote the bone, the old base is kept, so lowering the weight to 0 brings the
    // unaimed pose back.
    if (!hasBase_ || bone.LocalRotation() != written_) {
        base_ = bone.LocalRotation();
        hasBase_ = true;
    }
    Quaternion local = base_;
    if (weight_ > 0) local = Aimed(bone);
    // An unchanged pose is not written again: every write marks the transform moved for the
    // systems that follow poses.
    if (bone.LocalRotation() != local) bone.SetLocalRotation(local);
    // Read back from the transform, so the next comparison is against what it really holds.
    written_ = bone.LocalRotation();
}

}  // namespace engine
