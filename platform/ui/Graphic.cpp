/*
 * Works out what a graphic is shown with and whether it catches pointers, combining its own fields
 * with the canvas groups from its object up.
 */
#include "platform/ui/Graphic.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("material", &Graphic::material);
}

const MaterialPtr& Graphic::DefaultMaterial() {
    // Built on first use and then shared, so a change to it reaches each graphic that falls back
    // to it.
    static const MaterialPtr shared = std::make_shared<Material>("UI/Default");
    return shared;
}

MaterialPtr Graphic::GetMaterialForRendering() const { return material ? material : DefaultMaterial(); }

Color Graphic::ShownColor() const {
    Color c = color;
    c.a *= CanvasGroup::AlphaAt(GetObject());
    return c;
}

bool Graphic::CatchesPointers() const {
    return raycastTarget && IsActiveAndEnabled() && CanvasGroup::RaycastsAt(GetObject());
}

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>().Get(); }

}  // namespace engine
