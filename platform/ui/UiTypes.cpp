/*
 * Fills the global type registry with the interface components, pairing each C++ type with its
 * base and the name it is registered under.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    auto& r = Registry::Global();
    // Bases come before the types built on them: Graphic precedes Image and Text, and Selectable
    // precedes Button, Slider and Toggle. RectTransform is registered directly on Component, the
    // others on Behaviour or one of its descendants.
    r.RegisterComponent<RectTransform, Component>("RectTransform");
    r.RegisterComponent<Canvas, Behaviour>("Canvas");
    r.RegisterComponent<CanvasGroup, Behaviour>("CanvasGroup");
    r.RegisterComponent<Graphic, Behaviour>("Graphic");
    r.RegisterComponent<Image, Graphic>("Image");
    r.RegisterComponent<Text, Graphic>("Text");
    r.RegisterComponent<Selectable, Behaviour>("Selectable");
    r.RegisterComponent<Button, Selectable>("Button");
    r.RegisterComponent<Slider, Selectable>("Slider");
    r.RegisterComponent<Toggle, Selectable>("Toggle");
    r.RegisterComponent<EventTrigger, Behaviour>("EventTrigger");
    r.RegisterComponent<Joystick, Behaviour>("Joystick");
}

}  // namespace engine
