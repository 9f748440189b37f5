#pragma once
// What a behaviour learns about a solid contact: the other side and how hard it hit.
#include <vector>

#include "platform/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Object> object;        // the other body's object, or the other collider's when it has no body
    Ref<Rigidbody> rigidbody;  // the other body, when it has one
    // The other side's velocity minus this side's, as they met (before the step resolved it).
    Vector3 relativeVelocity;
    std::vector<Vector3> contacts;  // world points
};

}  // namespace engine
