/*
 * Keeps copies of templates for reuse. ObjectPool finds or makes the TemplateBasedPool for a
 * template, and that pool returns a copy whose IPoolable reports itself free, or instantiates
 * another. Despawn only reparents and deactivates a copy; whether it can be handed out again is
 * the poolable's own answer.
 */
#include "audio/sonexa/ObjectPool.h"

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace Sonexa {

namespace {
IPoolable* PoolableOf(engine::Object& object) {
    for (const auto& c : object.Components())
        if (auto* p = dynamic_cast<IPoolable*>(c.get())) return p;
    return nullptr;
}
}  // namespace

engine::Object* TemplateBasedPool::GetFreeObject() {
    for (size_t i = 0; i < pool_.size();) {
        engine::Object* o = pool_[i].object.Get();
        // The object may have been destroyed elsewhere, and its raw poolable pointer is then
        // invalid, so the entry goes before poolable is read. The index stays put because erase
        // moves the next entry into this slot.
        if (!o) {
            pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (pool_[i].poolable->IsFree()) {
            o->SetActive(true);
            return o;
        }
        ++i;
    }
    engine::Object& copy = engine::Instantiate(*template_, engine::Vector3{}, engine::Quaternion::Identity(), parent.Get());
    copy.SetActive(true);
    IPoolable* poolable = PoolableOf(copy);
    if (!poolable) {
        // Without a poolable component nothing could ever free the copy: do not keep it.
        engine::Log::Error("template " + template_->name + " has no poolable component");
        engine::Destroy(&copy);
        return nullptr;
    }
    poolable->pool(this);
    pool_.push_back({&copy, poolable});
    return &copy;
}

void TemplateBasedPool::Despawn(engine::Object& object) {
    object.GetTransform().SetParent(parent.Get(), false);
    object.SetActive(false);
}

engine::Object* ObjectPool::GetFreeObject(const std::shared_ptr<engine::TemplateAsset>& templateAsset) {
    if (!templateAsset) return nullptr;
    TemplateBasedPool* found = nullptr;
    // Pools are matched by asset identity, not by name.
    for (const auto& p : pools)
        if (p->templateAsset() == templateAsset) {
            found = p.get();
            break;
        }
    if (!found) {
        auto made = std::make_unique<TemplateBasedPool>(templateAsset);
        engine::Object& holder = engine::Engine::Current().CreateObject(templateAsset->name + " ::: POOL", &GetObject());
        made->parent = &holder.GetTransform();
        // The unique_ptr keeps the pool at one address, so found stays valid after the move and
        // when the list grows.
        found = made.get();
        pools.push_back(std::move(made));
    }
    return found->GetFreeObject();
}

}  // namespace Sonexa
