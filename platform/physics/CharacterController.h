#pragma once
// A walking capsule moved by code, not by forces: Move() sweeps it through the world, sliding
// along walls, climbing steps up to `stepOffset` and slopes up to `slopeLimit`. The transform
// stays the authority: a position written by code is where the next Move starts.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace engine {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

// The capsule is always upright; `center` is offset from the transform's position (scaled, not
// rotated). It is a solid collider for everyone else's queries and bodies; triggers never stop it.
class CharacterController : public Collider {
public:
    static void Describe(TypeBuilder<CharacterController>& t);

    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;

    CollisionFlags Move(Vector3 motion);
    bool IsGrounded() const { return grounded_; }
    CollisionFlags Flags() const { return flags_; }
    // What the last Move achieved, per second of the frame (or fixed step) it ran in.
    Vector3 Velocity() const { return velocity_; }

protected:
    ColliderShape LocalShape() const override;
    bool KeepsUpright() const override { return true; }

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
};

}  // namespace engine
