#pragma once
// The character that chases the player through chapter 3; its kill is armed once per chase.
#include "characters/NpcControl.h"

namespace game {

class ScourellaControl : public NpcControl {
public:
    static void Describe(engine::TypeBuilder<ScourellaControl>& t);

    void OnStart() override;

    void Chase();
    void Stop();
    void KillPlayer();
    void PLayerShake();
    void ScreamSfx();

    bool isChase = false;
    bool canKillPLayer = false;

private:
    engine::RoutineHandle routine_;
};

}  // namespace game
