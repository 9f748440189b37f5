/*
 * Writes one of two colours into the render settings, which belong to no single instance, so the
 * latest call decides the ambient light.
 */
#include "world/lights/LightManager.h"

#include "platform/FieldTraits.h"
#include "platform/render/RenderSettings.h"

namespace game {

void LightManager::Describe(engine::TypeBuilder<LightManager>& t) {
    t.Field("colorLight", &LightManager::colorLight)
        .Field("colorDark", &LightManager::colorDark)
        .Method("LightMode", &LightManager::LightMode)
        .Method("DarkMode", &LightManager::DarkMode);
}

void LightManager::LightMode() {
    // Flat mode lights from one ambient colour, so it is set along with the colour.
    engine::RenderSettings::SetAmbientMode(engine::AmbientLightMode::Flat);
    engine::RenderSettings::SetAmbientLight(colorLight);
}

void LightManager::DarkMode() {
    engine::RenderSettings::SetAmbientMode(engine::AmbientLightMode::Flat);
    engine::RenderSettings::SetAmbientLight(colorDark);
}

}  // namespace game
