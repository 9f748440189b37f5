/*
 * Switches a lamp by changing its light object and its shade's material together, so that the two
 * agree after either call.
 */
#include "world/lights/LightControl.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"

namespace game {

void LightControl::Describe(engine::TypeBuilder<LightControl>& t) {
    t.Field("meshRenderer", &LightControl::meshRenderer)
        .Field("materialTurnOn", &LightControl::materialTurnOn)
        .Field("materialTurnOff", &LightControl::materialTurnOff)
        .Field("Light", &LightControl::Light)
        .Method("TurnOn", &LightControl::TurnOn)
        .Method("TurnOff", &LightControl::TurnOff);
}

// Does not look at the current state: a call on a lamp that is already lit plays the sound again.
void LightControl::TurnOn() {
    Light->SetActive(true);
    meshRenderer->SetMaterial(materialTurnOn);
    AudioManager::ins->PLaySound(std::string(Constant::lightturnon));
}

void LightControl::TurnOff() {
    Light->SetActive(false);
    meshRenderer->SetMaterial(materialTurnOff);
}

}  // namespace game
