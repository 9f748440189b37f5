#pragma once
// Something a widget shows, and what pointers hit: an enabled graphic on an active object with
// raycastTarget set catches pointers inside its RectTransform. On its own it is an invisible hit area.
#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::White();
    bool raycastTarget = true;
    // The material content gives it; none means the shared default interface material.
    MaterialPtr material;

    // What it would be drawn with (nothing is drawn): its material, else the default one.
    virtual MaterialPtr GetMaterialForRendering() const;
    static const MaterialPtr& DefaultMaterial();

    // The colour with the alpha of the canvas groups above.
    Color ShownColor() const;
    // Whether this graphic catches a pointer now, ignoring where the pointer is.
    bool CatchesPointers() const;
    RectTransform* GetRectTransform() const;
};

}  // namespace engine
