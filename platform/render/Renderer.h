#pragma once
// Draws nothing: holds an object's material slots. Materials named in content are shared; asking
// for GetMaterial/GetMaterials gives this renderer its own copies, so changing them leaves other
// renderers alone.
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    static void Describe(TypeBuilder<Renderer>& t);

    const std::vector<MaterialPtr>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    // Slot 0, or null without slots.
    MaterialPtr SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Sets slot 0 (adding it if there are no slots).
    void SetSharedMaterial(MaterialPtr material);

    // This renderer's own copy of slot 0 (null without slots), made the first time it is asked for.
    MaterialPtr GetMaterial();
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot; a copy of the list, set it back with SetMaterials.
    std::vector<MaterialPtr> GetMaterials();
    void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    int MaterialCount() const { return static_cast<int>(materials_.size()); }

private:
    MaterialPtr OwnCopy(size_t slot);

    std::vector<MaterialPtr> materials_;
    std::vector<MaterialPtr> copies_;  // the copies this renderer made, kept to recognise them
};

}  // namespace engine
