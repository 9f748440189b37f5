/*
 * Registers the interface components in the global registry, each with its base class and the name
 * it is known by. Most derive directly from the engine's behaviour; the two that do not depend on
 * their base being registered earlier.
 */
#include "app/types/UiTypes.h"

#include "core/controls/PickUp.h"
#include "platform/TypeRegistry.h"
#include "ui/Conversation.h"
#include "ui/CutOutMaskUI.h"
#include "ui/ItemDisplay.h"
#include "ui/ItemUI.h"
#include "ui/ItemUiManager.h"
#include "ui/Objective.h"
#include "ui/PopUp.h"
#include "ui/Rate.h"
#include "ui/Screens.h"
#include "ui/Test.h"
#include "ui/UIManager.h"

namespace game {

void RegisterUiTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<UIManager, engine::Behaviour>("UIManager");
    r.RegisterComponent<Pause, engine::Behaviour>("Pause");
    r.RegisterComponent<DeadUI, engine::Behaviour>("DeadUI");
    r.RegisterComponent<Complete, engine::Behaviour>("Complete");
    r.RegisterComponent<BlackScene, engine::Behaviour>("BlackScene");
    r.RegisterComponent<Tool, engine::Behaviour>("Tool");
    r.RegisterComponent<Objective, engine::Behaviour>("Objective");
    // The base here is Objective rather than the plain behaviour, so this line stays below
    // Objective's own registration.
    r.RegisterComponent<Conversation, Objective>("Conversation");
    r.RegisterComponent<PopUp, engine::Behaviour>("PopUp");
    r.RegisterComponent<Rate, engine::Behaviour>("Rate");
    r.RegisterComponent<ItemUiManager, engine::Behaviour>("ItemUiManager");
    r.RegisterComponent<ItemDisplay, engine::Behaviour>("ItemDisplay");
    r.RegisterComponent<ItemUI, engine::Behaviour>("ItemUI");
    r.RegisterComponent<Test, engine::Behaviour>("Test");
    // This class comes from the core controls, not the ui folder, but is registered with this
    // group.
    r.RegisterComponent<PickUp, engine::Behaviour>("PickUp");
    // The base is the engine's image component, which the engine registers itself before any game
    // type.
    r.RegisterComponent<CutOutMaskUI, engine::Image>("CutOutMaskUI");
}

}  // namespace game
