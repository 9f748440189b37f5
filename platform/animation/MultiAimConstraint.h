#pragma once
// An aim constraint of the animation rig: turns a transform (a head bone) so that its aim axis
// points at the weighted mean of its source objects, blended over the animated pose by a weight
// in 0..1. Applied in the animation phase, after every animator has posed its bones.
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// One source of an aim: where it is, and how much it counts (0..1) against the others.
struct WeightedTransform {
    static void Describe(TypeBuilder<WeightedTransform>& t);

    Ref<Transform> transform;
    float weight = 1;
};

struct MultiAimConstraintData {
    static void Describe(TypeBuilder<MultiAimConstraintData>& t);

    // What turns; none means the constraint's own object.
    Ref<Transform> constrainedObject;
    // The local axis that is made to point at the sources.
    Vector3 aimAxis = Vector3::Forward();
    std::vector<WeightedTransform> sourceObjects;
};

class MultiAimConstraint : public Behaviour {
public:
    static void Describe(TypeBuilder<MultiAimConstraint>& t);

    void OnEnable() override;

    float Weight() const { return weight_; }
    // Kept within 0..1.
    void SetWeight(float weight);

    // Called by the animation system once per frame.
    void Apply();

    MultiAimConstraintData data;

private:
    Transform& Constrained() const;
    // The bone's local rotation aimed at the sources, blended by the weight.
    Quaternion Aimed(const Transform& bone) const;

    float weight_ = 1;
    bool tracked_ = false;
    // The pose under the aim: taken again whenever something other than the constraint wrote the
    // transform (an animator's curve), so the aim never piles up frame over frame.
    Quaternion base_ = Quaternion::Identity();
    Quaternion written_{0, 0, 0, 0};
    bool hasBase_ = false;
};

}  // namespace engine
