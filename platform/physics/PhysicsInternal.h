#pragma once
// Bullet-side records of registered colliders and bodies. Only the physics sources include this:
// game code never sees Bullet.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;
struct BodyEntry;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Tags in btCollisionObject::getUserIndex(), telling what getUserPointer() points at.
enum EntryTag : int { kColliderTag = 1, kBodyTag = 2 };

struct ColliderEntry {
    Collider* collider = nullptr;  // null once removed: the record is freed at the next sync
    uint64_t seq = 0;
    uint64_t order = 0;  // when it joined the world: syncs and compound parts follow this order
    bool isController = false;
    bool isTrigger = false;
    bool built = false;

    ColliderShape localShape;  // as last read from the component
    Vector3 localCenter;
    ColliderGeometry geometry;  // world geometry of the last push
    std::shared_ptr<btCollisionShape> shape;

    std::unique_ptr<btCollisionObject> query;  // in the query world, always
    std::unique_ptr<btCollisionObject> solid;  // in the dynamics world: a static solid or a controller
    bool solidInWorld = false;

    BodyEntry* owner = nullptr;  // the enabled body this collider moves with
    bool inCompound = false;     // a solid part of owner's shape
    bool bodyOrController = false;
    bool listedAsTrigger = false, listedAsMover = false;

    // Queued for the next sync: its pose or settings may have changed (`dirty`), or which body it
    // moves with and whether it stands alone (`regroup`).
    bool dirty = false, regroup = false;

    uint64_t poseSig = 0, relSig = 0;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::shared_ptr<btCollisionShape> shape;  // compound of the members, or empty
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderEntry*> members;  // compound child order
    std::vector<ColliderEntry*> newMembers;
    std::vector<ColliderEntry*> owned;  // every collider whose owner this is, parts or not
    bool inWorld = false;
    bool compoundDirty = true;
    bool membersDirty = true;  // `owned` changed: recount the compound's parts
    bool poseDirty = true;     // a transform on its chain was written
    uint64_t poseSig = 0;
    Vector3 builtScale{1, 1, 1};

    // Settings as last applied to Bullet.
    float mass = -1;
    bool kinematic = false, gravity = true, freeze = false;
    float drag = -1, angularDrag = -1;

    Vector3 preStepVelocity;
};

}  // namespace engine
