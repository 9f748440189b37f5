#pragma once
// Base of everything the player selects: plays its sound and raises `success`.
#include <string>

#include "common/Constant.h"
#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class Item : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Item>& t);

    virtual void Select();
    void IsPlaySound(bool _isPlay) { isPlaySound = _isPlay; }

    engine::SceneEvent success;
    std::string soundSuccess{Constant::click};
    bool isPlaySound = true;

protected:
    // The sound and the event, shared by every override.
    void PlaySuccess();
};

}  // namespace game
