#pragma once
// The alien of chapter 4: chases the player, slows to a halt when the chase is called off, and
// kills with a hammer blow.
#include "characters/NpcControl.h"

namespace game {

class AlienControl : public NpcControl {
public:
    static void Describe(engine::TypeBuilder<AlienControl>& t);

    void Chase();
    void CancelChase();
    void KillPlayer();
    void PLayerShake();
    void Hammer();

    bool isChase = false;

private:
    engine::Routine SlowDown();

    engine::RoutineHandle routine_;
};

}  // namespace game
