#pragma once
// Pools of objects made from templates, one pool per template, so a sound reuses an idle object
// instead of copying the template again. Pools only grow.
#include <memory>
#include <vector>

#include "audio/sonexa/IPoolable.h"
#include "platform/Component.h"
#include "platform/LoadContext.h"
#include "platform/Handle.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Sonexa {

class TemplateBasedPool : public engine::Handled {
public:
    explicit TemplateBasedPool(std::shared_ptr<engine::TemplateAsset> templateAsset)
        : template_(std::move(templateAsset)) {}

    struct Entry {
        engine::Ref<engine::Object> object;
        IPoolable* poolable = nullptr;  // valid while `object` lives
    };

    // The first free object, or a new copy of the template under the holder.
    engine::Object* GetFreeObject();
    void Despawn(engine::Object& object);

    const std::shared_ptr<engine::TemplateAsset>& templateAsset() const { return template_; }
    const std::vector<Entry>& pool() const { return pool_; }

    engine::Ref<engine::Transform> parent;

private:
    std::shared_ptr<engine::TemplateAsset> template_;
    std::vector<Entry> pool_;
};

class ObjectPool : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ObjectPool>&) {}

    // None without a template.
    engine::Object* GetFreeObject(const std::shared_ptr<engine::TemplateAsset>& templateAsset);

    std::vector<std::unique_ptr<TemplateBasedPool>> pools;
};

}  // namespace Sonexa
