/*
 * Shows the running version in a localised line and turns on the update signs when the remote
 * settings name another one. CheckVersion puts the application's version into the string's
 * arguments and onto the label; OnStart then asks for the remote settings, whose answer goes to
 * ApplyRemoteSettings and, on a mismatch, to OnCanUpdate. While the component is enabled, a
 * listener rewrites the label whenever the string changes.
 */
#include "shell/VersionManager.h"

#include "common/Constant.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/ui/Text.h"
#include "shell/MainSceneManager.h"
#include "shell/Setting.h"

namespace game {

void VersionManager::Describe(engine::TypeBuilder<VersionManager>& t) {
    t.Field("localizedString", &VersionManager::localizedString)
        .Field("text", &VersionManager::text)
        .Field("circle", &VersionManager::circle)
        .Field("version", &VersionManager::version)
        .Field("remoteGameVersion", &VersionManager::remoteGameVersion)
        .Method("UpdateString", &VersionManager::UpdateString)
        .Method("CheckVersion", &VersionManager::CheckVersion)
        .Method("OnCanUpdate", &VersionManager::OnCanUpdate);
}

void VersionManager::OnEnable() {
    // Takes `version` as it stands now; CheckVersion later writes the application's version into
    // the same first argument.
    localizedString.SetArguments({version});
    // Dropped again when disabled, so a menu that is gone hears nothing and enables add no copies.
    // The string is this component's own: its listeners go with it.
    stringListener_ = localizedString.AddStringChangedListener([this](const std::string& value) { UpdateString(value); });
}

void VersionManager::OnDisable() {
    // Zero means no listener is held, so a second disable removes nothing.
    if (stringListener_) localizedString.RemoveStringChangedListener(stringListener_);
    stringListener_ = 0;
}

void VersionManager::UpdateString(const std::string& value) { text->SetText(value); }

void VersionManager::OnStart() {
    CheckVersion();
    auto& remote = engine::PhoneServices::Current().RemoteConfig();
    remote.FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    remote.fetchCompleted.Subscribe(*this, [this](const engine::ConfigResponse& r) { ApplyRemoteSettings(r); });
}

void VersionManager::CheckVersion() {
    version = engine::Application::Version();
    auto& args = localizedString.Arguments();
    // The first argument is overwritten, not appended, so repeated checks leave a single version
    // in the list.
    if (args.empty())
        args.push_back(version);
    else
        args[0] = version;
    // Asked for after the argument is in place, so that the text carries the new version.
    text->SetText(localizedString.GetLocalizedString());
}

void VersionManager::ApplyRemoteSettings(const engine::ConfigResponse& response) {
    // An answer of any other origin is dropped before `remoteGameVersion` is touched.
    if (response.requestOrigin != engine::ConfigOrigin::Remote) return;
    remoteGameVersion = engine::PhoneServices::Current().RemoteConfig().GetString(std::string(Constant::version), "");
    // The test is for equality, not order: "1.2" against "1.3" calls OnCanUpdate, "1.2" against
    // "1.2" does not.
    if (remoteGameVersion != version) OnCanUpdate();
}

void VersionManager::OnCanUpdate() {
    circle->SetActive(true);
    // The circle is already on at this point, so it shows even without a settings panel.
    if (!MainSceneManager::ins || !MainSceneManager::ins->setting) {
        engine::Log::Warning("VersionManager: no menu settings panel to show the update button on");
        return;
    }
    MainSceneManager::ins->setting->Update->SetActive(true);
}

}  // namespace game
