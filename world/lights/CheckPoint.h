#pragma once
// A gate the player passes: leaving its volume on the front side (local z above 0) raises
// `enter`, and `done` the first time; leaving on the back raises `exit`. Entering raises nothing.
#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class CheckPoint : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CheckPoint>& t);

    void OnTriggerExit(engine::Collider& other) override;
    void SetDone(bool _isdone) { isdone = _isdone; }

    engine::SceneEvent done;
    engine::SceneEvent enter;
    engine::SceneEvent exit;
    bool isdone = false;
};

}  // namespace game
