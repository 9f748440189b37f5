#pragma once
// A coloured push-button of a colour lock: pressing it lights its outline and swaps its look;
// the lock then pushes it in, resets it after a wrong press, or settles it once solved.
#include "core/Item.h"
#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Collider;
class Outline;
class Renderer;
}  // namespace engine

namespace game {

class ColorClickButton : public Item {
public:
    static constexpr float kPressTime = 0.2f;
    static constexpr float kResetDelay = 0.25f;
    static constexpr float kSettleDelay = 0.5f;

    static void Describe(engine::TypeBuilder<ColorClickButton>& t);

    void OnStart() override;
    void Select() override;
    virtual void OnActive(bool isActive);
    void Success();
    void Defeat();
    void Done();

    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::Outline> effect;
    engine::Ref<engine::Collider> m_collider;
    engine::MaterialPtr selectMaterial;
    float range = 0.05f;

private:
    engine::Routine ResetLook();
    engine::Routine Settle();

    engine::MaterialPtr originalMaterial;
    engine::TweenHandle tween;
};

}  // namespace game
