#pragma once
// A glass pane that swaps itself for a randomly chosen set of shards flying apart. The pane is
// then gone for good; the shards stay.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace game {

class Glass : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Glass>& t);

    // Debug key B breaks every active pane.
    void OnUpdate() override;
    void BreakIt();

    std::vector<std::shared_ptr<engine::TemplateAsset>> BrokenGlassGO;
    engine::Ref<engine::Object> BrokenGlassInstance;
    float ShardsLifetime = 3;
    float ShardMass = 0.5f;
    engine::MaterialPtr ShardMaterial;
    engine::Vector3 direction;
};

}  // namespace game
