/*
 * Registers the on-screen controls and cameras in the global registry, after the platform's UI
 * types that one of them builds on.
 */
#include "app/types/ControlTypes.h"

#include "core/controls/CameraControl.h"
#include "core/controls/CameraController.h"
#include "core/controls/CameraControllerManager.h"
#include "core/controls/CameraDroneControl.h"
#include "core/controls/CameraInputHandle.h"
#include "core/controls/Crosshair.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "platform/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace game {

void RegisterControlTypes() {
    // The stick extends the platform's joystick, which must be known first.
    engine::RegisterUiTypes();
    auto& r = engine::Registry::Global();
    // The second type argument is the base, here engine::Joystick and not engine::Behaviour, which
    // is why the call above has to come first.
    r.RegisterComponent<FixedJoystick, engine::Joystick>("FixedJoystick");
    r.RegisterComponent<InputControl, engine::Behaviour>("InputControl");
    r.RegisterComponent<CameraInputHandle, engine::Behaviour>("CameraInputHandle");
    r.RegisterComponent<CameraControl, engine::Behaviour>("CameraControl");
    // Extends CameraControl, so it stays below that type's registration, for the same reason as
    // the stick and its joystick.
    r.RegisterComponent<CameraDroneControl, CameraControl>("CameraDroneControl");
    r.RegisterComponent<CameraControllerManager, engine::Behaviour>("CameraControllerManager");
    r.RegisterComponent<CameraController, engine::Behaviour>("CameraController");
    r.RegisterComponent<Crosshair, engine::Behaviour>("Crosshair");
}

}  // namespace game
