#pragma once
// The scene's ambient light (mode and colour), as state. Each scene starts from the defaults; a
// SceneLighting component in the scene sets its own when it is created.
#include <utility>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {

enum class AmbientLightMode { Skybox, Trilight, Flat, Custom };

template <>
struct EnumNames<AmbientLightMode> {
    static constexpr std::pair<const char*, AmbientLightMode> values[] = {
        {"Skybox", AmbientLightMode::Skybox},
        {"Trilight", AmbientLightMode::Trilight},
        {"Flat", AmbientLightMode::Flat},
        {"Custom", AmbientLightMode::Custom}};
};

class RenderSettings {
public:
    static constexpr Color kDefaultAmbient{0.212f, 0.227f, 0.259f, 1};

    static AmbientLightMode AmbientMode();
    static void SetAmbientMode(AmbientLightMode mode);
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    // Back to the defaults, as when a scene is loaded.
    static void Reset();
};

// A scene's own ambient light, applied when the component is created.
class SceneLighting : public Behaviour {
public:
    static void Describe(TypeBuilder<SceneLighting>& t);
    void OnCreate() override;

    AmbientLightMode ambientMode = AmbientLightMode::Skybox;
    Color ambientLight = RenderSettings::kDefaultAmbient;
};

}  // namespace engine
