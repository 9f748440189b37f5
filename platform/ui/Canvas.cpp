#include "platform/ui/Canvas.h"

#include "platform/Object.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

// The event system forgets disabled and destroyed canvases by itself, so there is no OnDisable.
void Canvas::OnEnable() { EventSystem::Current().AddCanvas(*this); }

bool Canvas::IsRootCanvas(const Object& object) {
    if (!object.GetComponent<Canvas>()) return false;
    for (Object* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
