#pragma once
// The large creature of chapters 1 and 4: chases the player or wanders between its waypoints at
// random; its kill is armed once per chase.
#include "characters/NpcControl.h"

namespace game {

class BrakkaControl : public NpcControl {
public:
    static void Describe(engine::TypeBuilder<BrakkaControl>& t);

    void OnStart() override;

    void Chase();
    void CancelChase();
    void Stop();
    void CanAttack(bool _canKillPLayer);
    void RanDomMove();
    void RanDomPoint();
    void KillPlayer();
    void PLayerShake();
    void ScreamSfx();

    bool isChase = false;
    bool canKillPLayer = false;

private:
    engine::Routine Wander();
    bool CanWander() const;

    engine::RoutineHandle routine_;
};

}  // namespace game
