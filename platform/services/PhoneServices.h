#pragma once
// The simulated phone services of one engine: their settings (content/settings/services.json),
// the scripted outcomes, the record of calls, the phone's own memory between runs, and the pump
// that delivers every SDK answer on real time, after the call that asked has returned.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/System.h"
#include "platform/services/ServiceScript.h"

namespace engine {

class AdMediationSdk;
class AnalyticsSdk;
class AndroidJava;
class AttributionSdk;
class ConsentSdk;
class MobileAdsSdk;
class PhoneState;
class StoreApp;
class RemoteConfigService;
class SocialSdk;

class PhoneServices : public System {
public:
    static constexpr const char* kSettingsFile = "settings/services.json";

    // Reads the settings file of the current engine's content, when there is one, and what the
    // phone kept in the data folder of the open preferences store (none open: it keeps nothing).
    PhoneServices();
    ~PhoneServices() override;

    // The current engine's instance.
    static PhoneServices& Current();
    // Counts instances made in this process: a new one stands for a new run of the game on the
    // phone, so handles kept from an earlier one are stale.
    uint64_t Generation() const { return generation_; }

    AdMediationSdk& Mediation() { return *mediation_; }
    MobileAdsSdk& MobileAds() { return *mobileAds_; }
    // The simulated store and browser: once installed, they take store and web links opened
    // through Application::OpenURL while these services exist.
    StoreApp& Store() { return *store_; }
    ConsentSdk& Consent() { return *consent_; }
    AnalyticsSdk& Analytics() { return *analytics_; }
    AttributionSdk& Attribution() { return *attribution_; }
    SocialSdk& Social() { return *social_; }
    RemoteConfigService& RemoteConfig() { return *remoteConfig_; }
    AndroidJava& Native() { return *native_; }
    ServiceScript& Script() { return script_; }
    PhoneState& State() { return *state_; }
    // An SDK's kept state changed: the phone writes it down. Values that the settings give
    // (the phone as it was before the game's first run) are not memories and are ignored.
    void Remember(const char* entry, const nlohmann::json& value);
    ServiceRecord& Record() { return record_; }

    // A key, unit id or token from the settings' "keys"; empty when the settings lack it.
    const std::string& Setting(std::string_view key) const;
    const nlohmann::json& Settings() const { return *settings_; }
    // Replaces the settings (and their scripted outcomes), as a test's own file would. What an
    // earlier run left in the phone wins over the settings' start values. A field of the wrong
    // kind throws ContentError naming it, and nothing changes.
    void LoadSettings(const nlohmann::json& settings);
    // A run's services script: merged over the settings (objects key by key, anything else
    // replaced), then loaded as a whole. Throws ContentError as LoadSettings does.
    void ApplyScript(const nlohmann::json& script);

    // Queues an answer for the pump: the first pump whose clock has passed `delay` real
    // seconds from now, and never the pump that is running when it is posted.
    void Post(float delay, std::function<void()> answer);
    void ServicePump(float realDt) override;
    size_t PendingAnswers() const { return pending_.size(); }

private:
    // Hands what an earlier run left to the SDKs that keep it.
    void Recall();

    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> answer;
    };

    std::unique_ptr<nlohmann::json> settings_;  // an object
    ServiceScript script_;
    ServiceRecord record_;
    std::vector<Pending> pending_;
    double clock_ = 0;
    uint64_t generation_ = 0;
    uint64_t nextSeq_ = 0;
    bool seeding_ = false;  // the settings or the memory are being handed out, not changed
    std::unique_ptr<PhoneState> state_;
    std::unique_ptr<AdMediationSdk> mediation_;
    std::unique_ptr<MobileAdsSdk> mobileAds_;
    std::unique_ptr<AndroidJava> native_;
    std::unique_ptr<ConsentSdk> consent_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<AttributionSdk> attribution_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<StoreApp> store_;
};

}  // namespace engine
