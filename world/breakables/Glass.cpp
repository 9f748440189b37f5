/*
 * Replaces a pane with a random shard set placed at the same position, rotation and size, then
 * gives each shard its material, mass and push. The pane is switched off only at the end, once the
 * shards are in place.
 */
#include "world/breakables/Glass.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace game {

void Glass::Describe(engine::TypeBuilder<Glass>& t) {
    t.Field("BrokenGlassGO", &Glass::BrokenGlassGO)
        .Field("BrokenGlassInstance", &Glass::BrokenGlassInstance)
        .Field("ShardsLifetime", &Glass::ShardsLifetime)
        .Field("ShardMass", &Glass::ShardMass)
        .Field("ShardMaterial", &Glass::ShardMaterial)
        .Field("direction", &Glass::direction)
        .Method("BreakIt", &Glass::BreakIt);
}

void Glass::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) BreakIt();
}

void Glass::BreakIt() {
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(BrokenGlassGO.size()));
    const std::shared_ptr<engine::TemplateAsset>& shards = engine::At(BrokenGlassGO, pick);
    // An unset slot throws before anything is created, so the pane stays whole.
    if (!shards) throw engine::MissingReferenceError("shard set " + std::to_string(pick) + " is unset");
    engine::Transform& pane = GetTransform();
    engine::Object& copy = engine::Instantiate(*shards, pane.Position(), pane.Rotation());
    BrokenGlassInstance = engine::Ref<engine::Object>(&copy);
    // The copy is created without naming a parent, so it takes the pane's world scale: local scale
    // 2 under a parent of scale 3 gives 6.
    copy.GetTransform().SetLocalScale(pane.LossyScale());
    AudioManager::ins->PLaySound(std::string(Constant::breakglass));
    engine::Transform& root = copy.GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Object& shard = root.GetChild(i).GetObject();
        if (auto renderer = shard.GetComponent<engine::Renderer>()) renderer->SetMaterial(ShardMaterial);
        auto rb = shard.GetComponent<engine::Rigidbody>();
        // A child without a rigidbody still gets the material but is not pushed.
        if (!rb) continue;
        rb->mass = ShardMass;
        // The random vector is at most 1 long, so each shard's push differs from direction by at
        // most 100.
        rb->AddForce(direction + engine::Random::Shared().InsideUnitSphere() * 100.0f);
    }
    GetObject().SetActive(false);
}

}  // namespace game
