/*
 * Enters the player-side components in the engine's global registry, each under a string that
 * matches its class name and with engine::Behaviour as its base.
 */
#include "app/types/PlayerTypes.h"

#include "audio/PlayerSfx.h"
#include "core/player/DroneController.h"
#include "core/player/DroneSensor.h"
#include "core/player/Player.h"
#include "core/player/PlayerControlState.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "core/player/Teleport.h"
#include "platform/TypeRegistry.h"

namespace game {

void RegisterPlayerTypes() {
    // Global() hands back the one shared registry by reference, so the entries outlast this call.
    // engine::Behaviour has to be registered there first, being the base named in each entry
    // below.
    auto& r = engine::Registry::Global();
    r.RegisterComponent<PlayerController, engine::Behaviour>("PlayerController");
    r.RegisterComponent<DroneController, engine::Behaviour>("DroneController");
    r.RegisterComponent<DroneSensor, engine::Behaviour>("DroneSensor");
    r.RegisterComponent<PlayerItem, engine::Behaviour>("PlayerItem");
    r.RegisterComponent<PlayerControlState, engine::Behaviour>("PlayerControlState");
    r.RegisterComponent<Player, engine::Behaviour>("Player");
    r.RegisterComponent<Teleport, engine::Behaviour>("Teleport");
    // Until the audio registration lists it; registering twice is harmless.
    r.RegisterComponent<PlayerSfx, engine::Behaviour>("PlayerSfx");
}

}  // namespace game
