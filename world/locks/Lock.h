#pragma once
// An item that opens only while the player holds enough keys of its id; keys are counted, never
// used up, so every selection tests the counts again.
#include <string>

#include "common/Constant.h"
#include "core/Item.h"
#include "platform/SceneEvent.h"

namespace engine {
class Collider;
}

namespace game {

class Lock : public Item {
public:
    static void Describe(engine::TypeBuilder<Lock>& t);

    void Select() override;
    virtual void AutoSolve();
    virtual void Success();
    virtual void Defeat();
    virtual void OnActive(bool isActive);

    engine::SceneEvent defeat;
    engine::Ref<engine::Collider> m_collider;
    std::string soundDefeat{Constant::defeat};
    int id = 0;
    // 0: no key needed.
    int totalKey = 0;
};

}  // namespace game
