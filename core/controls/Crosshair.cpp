#include "core/controls/Crosshair.h"

#include "common/Constant.h"
#include "core/GameManager.h"
#include "core/IUIManager.h"
#include "core/Item.h"
#include "core/controls/InputControl.h"
#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

// The object carrying the item whose collider was hit, or none. A collider on the item layer
// without a parent, or whose parent is no item, counts as no item: the pick-up button would
// have nothing to select.
engine::Object* AimedItem(const engine::Collider& collider) {
    engine::Object& hit = collider.GetObject();
    if (hit.Layer() != engine::Engine::Current().Settings().LayerIndex(Constant::Item)) return nullptr;
    engine::Object* parent = hit.Parent();
    if (!parent || !parent->GetComponent<game::Item>()) return nullptr;
    return parent;
}

}  // namespace

void Crosshair::Describe(engine::TypeBuilder<Crosshair>& t) {
    t.Field("Item", &Crosshair::Item).Field("_camera", &Crosshair::_camera).Field("maxdis", &Crosshair::maxdis);
}

void Crosshair::OnCreate() { ins = this; }

void Crosshair::OnUpdate() {
    engine::Transform& eye = _camera->GetTransform();
    ray = engine::Ray(eye.Position(), eye.Forward());
    const auto& layerData = GameManager::ins->layerData;
    if (!layerData) throw engine::MissingReferenceError("GameManager.layerData is not set");
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, maxdis, layerData->Crosshair)) {
        GetTransform().SetPosition(hit.point);
        Item = AimedItem(*hit.collider);
        IUIManager::calls->Controls()->OnPickUp(static_cast<bool>(Item));
    } else {
        IUIManager::calls->Controls()->OnPickUp(false);
        GetTransform().SetPosition(ray.GetPoint(kMissDistance));
        Item = nullptr;
    }
}

}  // namespace game
