/*
 * Holds the material slots and makes private copies on request. The first request for a slot's
 * material clones it and puts the clone in the slot; copies_ remembers the clones, so later
 * requests return the same one.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/FieldTraits.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("materials", &Renderer::materials_);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

MaterialPtr Renderer::OwnCopy(size_t slot) {
    MaterialPtr& m = materials_[slot];
    // A null slot stays null, and a copy made here is not copied again, so its name gains "
    // (Instance)" only once.
    if (!m || std::find(copies_.begin(), copies_.end(), m) != copies_.end()) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->SetName(m->Name() + " (Instance)");
    copies_.push_back(copy);
    m = copy;
    return m;
}

MaterialPtr Renderer::GetMaterial() {
    return materials_.empty() ? nullptr : OwnCopy(0);
}

std::vector<MaterialPtr> Renderer::GetMaterials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    // Copies no slot holds any more are let go.
    std::erase_if(copies_, [&](const MaterialPtr& c) {
        return std::find(materials_.begin(), materials_.end(), c) == materials_.end();
    });
    return materials_;
}

}  // namespace engine
