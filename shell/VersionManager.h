#pragma once
// Shows the application's version in a localised label, asks the engine's remote configuration
// for the published version, and shows the update marker and the settings' update button when
// the two differ.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/LocalizedString.h"

namespace engine {
class Text;
struct ConfigResponse;
}  // namespace engine

namespace game {

class VersionManager : public engine::Behaviour {
public:
    // The attributes the fetch sends; they carry nothing.
    struct userAttributes {};
    struct appAttributes {};

    static void Describe(engine::TypeBuilder<VersionManager>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void UpdateString(const std::string& value);
    void CheckVersion();
    // Only an answer from the server counts; any difference, older or empty, is an update.
    void ApplyRemoteSettings(const engine::ConfigResponse& response);
    void OnCanUpdate();

    engine::LocalizedString localizedString;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Object> circle;
    std::string version;
    std::string remoteGameVersion;

private:
    int stringListener_ = 0;
};

}  // namespace game
