#pragma once
// Starts and stops a passage's flame jets together and grants a timed protection from fire:
// the damage boxes go away while the jets keep burning.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class FlameShrower;

class FlameShrowerManager : public engine::Behaviour {
public:
    static constexpr float kImmuneTime = 25.0f;

    static void Describe(engine::TypeBuilder<FlameShrowerManager>& t);

    // Debug keys: K plays the first jet's sound, L stops it.
    void OnUpdate() override;

    void StartBreathes();
    // Each jet stops at once, its damage box off.
    void StopBreathes();
    // A second call during the protection starts the window again: 25 seconds from then.
    void ImmuteFire();

    std::vector<engine::Ref<FlameShrower>> flameShrowers;
    engine::Ref<engine::Object> ImmuteFireFx;

private:
    engine::Routine Immunity();
    void SetDamageBoxes(bool on);

    engine::RoutineHandle immunity_;
};

}  // namespace game
