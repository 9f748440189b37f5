/*
 * Narrows Bullet's per-step passes to the non-static bodies. The world puts its own island manager
 * in place of the base's at construction. In each step that manager gathers the bodies, numbers
 * the dynamic ones and unites those that touch, then writes the resulting island numbers back. The
 * second island pass walks the list gathered by the first, so the two must run in that order with
 * no body freed in between.
 */
#include "platform/physics/SteppedWorld.h"

#include <algorithm>

namespace engine {

SteppedWorld::SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                           btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), stock_(m_islandManager) {
    // stock_ has already taken the base's own pointer in the initialiser list, so the destructor
    // can still find it.
    m_islandManager = &islands_;
}

// Without putting the pointer back, the base destructor would free islands_, a member that is not
// a heap object and is destroyed by then.
SteppedWorld::~SteppedWorld() {
    // The base class frees the manager it made.
    m_islandManager = stock_;
}

void SteppedWorld::MarkFixed(btCollisionObject& o) {
    // What Bullet's island passes leave on a static or kinematic object each step.
    o.setIslandTag(-1);
    o.setCompanionId(-2);
    o.setHitFraction(1);
}

void SteppedWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (getForceUpdateAllAabbs() || body->isActive()) updateSingleAabb(body);
    }
}

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void BodyIslands::updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) {
    const btAlignedObjectArray<btRigidBody*>& all = world_.Bodies();
    bodies_.clear();
    for (int i = 0; i < all.size(); ++i) bodies_.push_back(all[i]);
    // The array index gives a fixed order, and the order decides which number each body gets
    // below.
    std::sort(bodies_.begin(), bodies_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    int index = 0;
    for (btCollisionObject* o : bodies_) {
        // Dynamic bodies are numbered without gaps, so dynamic, kinematic, dynamic gives 0, no new
        // tag, 1, and index ends as the size the union-find needs.
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
}

void BodyIslands::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btCollisionObject* o : bodies_) {
        if (!o->isStaticOrKinematicObject()) {
            // Counting as in updateActivationState makes index name the same body's element again;
            // find returns its root, so bodies of one island share a tag.
            o->setIslandTag(getUnionFind().find(index));
            // Where the island code finds the object in the world's array.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            SteppedWorld::MarkFixed(*o);
        }
    }
}

}  // namespace engine
