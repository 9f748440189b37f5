#pragma once
// The root of a widget tree. A root canvas covers the screen; among root canvases a higher
// sortingOrder is on top. A canvas inside another one is laid out and stacked as part of it.
#include "platform/Component.h"
#include "platform/FieldTraits.h"

namespace engine {

class Canvas : public Behaviour {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;

    void OnEnable() override;

    // True when `object` holds a Canvas and no ancestor does.
    static bool IsRootCanvas(const Object& object);
};

}  // namespace engine
