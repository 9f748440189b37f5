#pragma once
// A key-card reader: a lock whose indicator light shows on/off/done and blinks red on a refusal.
#include <vector>

#include "platform/Routine.h"
#include "platform/render/Material.h"
#include "world/locks/Lock.h"

namespace engine {
class Renderer;
}

namespace game {

class CardLock : public Lock {
public:
    static void Describe(engine::TypeBuilder<CardLock>& t);

    void Success() override;
    // Blinks instead of raising `defeat`.
    void Defeat() override;
    void OnActive(bool isActive) override;

    engine::MaterialPtr materialDone;
    engine::MaterialPtr materialOn;
    engine::MaterialPtr materialOff;
    engine::MaterialPtr materialError;
    engine::Ref<engine::Renderer> meshRenderer;

private:
    // The collider stays on meanwhile, so the player may try again at once.
    engine::Routine Blink();
    // The indicator is material slot 1; a renderer with fewer slots keeps its look.
    void SetIndicator(const engine::MaterialPtr& material);

    std::vector<engine::MaterialPtr> materials_;
};

}  // namespace game
