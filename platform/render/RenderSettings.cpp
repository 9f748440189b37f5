/*
 * Passes the ambient light through to the current engine's render system, which holds the values.
 * SceneLighting writes its own mode and colour through the same setters.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"

namespace engine {

AmbientLightMode RenderSettings::AmbientMode() {
    return RenderSystem::Current().ambientMode;
}
void RenderSettings::SetAmbientMode(AmbientLightMode mode) {
    RenderSystem::Current().ambientMode = mode;
}
Color RenderSettings::AmbientLight() {
    return RenderSystem::Current().ambientLight;
}
void RenderSettings::SetAmbientLight(Color color) {
    RenderSystem::Current().ambientLight = color;
}
void RenderSettings::Reset() {
    // Uses the unload step itself, so both resets give the same defaults.
    RenderSystem::Current().OnSceneUnloaded();
}

void SceneLighting::Describe(TypeBuilder<SceneLighting>& t) {
    t.Field("ambientMode", &SceneLighting::ambientMode).Field("ambientLight", &SceneLighting::ambientLight);
}

// Copies the values once; changing the fields later does not reach the render system.
void SceneLighting::OnCreate() {
    RenderSettings::SetAmbientMode(ambientMode);
    RenderSettings::SetAmbientLight(ambientLight);
}

}  // namespace engine
