/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain on each call. World setters convert through the parent and end in the local
 * setters. Changes to the local values, parent or sibling order end in Touch, which raises the
 * version and notes the transform as changed. The child lists themselves belong to Object.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/TransformChanges.h"

namespace engine {

namespace {
// An axis with zero scale yields 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) gives (3, 0,
// 2).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto d = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform::~Transform() { TransformChanges::Forget(*this); }

// Only this transform's version rises; its children keep theirs although their world values move
// with it.
void Transform::Touch() {
    ++version_;
    TransformChanges::Note(*this);
}

HandleId Transform::Handle() const { return object_.Handle(); }

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and ignores rotation: a parent scale of 2 and a local scale of 3 give 6.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse has to be multiplied on the
    // left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, from the root down: subtract the position, turn back,
// then divide by the scale. A point on a zero-scaled axis comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Refusing descendants keeps the chain free of cycles, which would make the upward walks
    // endless.
    if (parent && (parent == this || parent->IsChildOf(*this)))
        throw EngineError("cannot parent '" + object_.Path() + "' under its own child");
    // Read before reparenting, since these values depend on the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    Object::Reparent(object_, parent ? &parent->object_ : nullptr);
    TransformChanges::NoteReparented(*this);

    // Writes the fields directly so that one Touch covers all three. An unrotated, unscaled parent
    // at 2 turns world position 5 into local 3. Otherwise the local values stay and the world pose
    // may change.
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * worldRot).Normalized() : worldRot;
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    Touch();
}

int Transform::ChildCount() const { return static_cast<int>(object_.children_.size()); }

Transform& Transform::GetChild(int index) const { return At(object_.children_, index)->transform_; }

// An empty path returns this transform. The first child with a matching name is followed without
// backtracking, so a later sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->object_.children_)
            if (c->Name() == name) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const { return Object::SiblingIndex(object_); }
void Transform::SetSiblingIndex(int index) {
    Object::MoveSibling(object_, index);
    Touch();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

}  // namespace engine
