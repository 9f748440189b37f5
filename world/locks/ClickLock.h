#pragma once
// A drone switch with an indicator light: the drone's touch opens it once and for good.
#include <vector>

#include "core/ICollisionDrone.h"
#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/render/Material.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class ClickLock : public engine::Behaviour, public ICollisionDrone {
public:
    static void Describe(engine::TypeBuilder<ClickLock>& t);

    // Does not test `isOpen`: a direct call on an open switch raises `success` again.
    void OnConllisonDrone(engine::Vector3 direction) override;
    // Ignored once the switch is open.
    void SetActive(bool _isActive);

    engine::SceneEvent success;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::MaterialPtr materialOff;
    engine::MaterialPtr materialOn;
    engine::MaterialPtr materialDone;
    bool isOpen = false;

private:
    // The indicator is material slot 1; a renderer with fewer slots keeps its look.
    void SetIndicator(const engine::MaterialPtr& material);

    std::vector<engine::MaterialPtr> materials_;
};

}  // namespace game
