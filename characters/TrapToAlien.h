#pragma once
// The zone of the alien trap: fires its trap door and, when the alien stands inside at that
// moment, stops it, turns it to face the trap and removes it a second later.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class TrapDoor;
class AlienControl;

class TrapToAlien : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TrapToAlien>& t);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void TrapAlien();
    void AlienChase();
    void AlienLookAtTrap();

    engine::SceneEvent success;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<TrapDoor> trapDoor;
    engine::Ref<AlienControl> alienControl;
    int alienId = 0;
    bool alienIsInside = false;
    bool alienIsFront = false;
    bool canKillAlien = false;
    bool aliencanChase = false;

private:
    bool IsAlien(engine::Collider& other) const;
    engine::Routine CatchCheck();
    engine::Routine TurnToTrap();
};

}  // namespace game
