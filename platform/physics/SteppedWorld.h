#pragma once
// Bullet's dynamics world without its per-step passes over every collision object. Static solids
// sleep and move only through the physics world's sync, which refreshes their bounds itself, so
// the bounds pass, the kinematic-state pass and the island passes look at the bodies alone and a
// step costs what moves, not what stands. Only the physics sources include this.
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class SteppedWorld;

// Islands over the non-static bodies only, in the world's array order as Bullet's own pass goes.
class BodyIslands : public btSimulationIslandManager {
public:
    explicit BodyIslands(SteppedWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* colWorld) override;

private:
    SteppedWorld& world_;
    std::vector<btCollisionObject*> bodies_;
};

class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config);
    ~SteppedWorld() override;

    // A static or kinematic solid that only the sync moves: out of the island passes for good.
    static void MarkFixed(btCollisionObject& o);

    void updateAabbs() override;
    const btAlignedObjectArray<btRigidBody*>& Bodies() const { return m_nonStaticRigidBodies; }

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    BodyIslands islands_{*this};
    btSimulationIslandManager* stock_;
};

}  // namespace engine
