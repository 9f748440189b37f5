/*
 * Builds the simulated SDKs, hands them their settings and what an earlier run left behind, and
 * delivers their answers later on real time. Settings are checked whole, stored, loaded into the
 * script and read by the SDKs, and the remembered state is laid over them last. Kept changes
 * travel back through Remember to the phone's file, unless seeding_ says that values are being
 * handed out. Answers wait in pending_ until a pump's clock reaches them.
 */
#include "platform/services/PhoneServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Log.h"
#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/AndroidJava.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/MobileAdsSdk.h"
#include "platform/services/PhoneState.h"
#include "platform/services/StoreApp.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServicesSettingsCheck.h"
#include "platform/services/SocialSdk.h"

namespace engine {

PhoneServices::PhoneServices()
    : settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      mediation_(std::make_unique<AdMediationSdk>(*this)),
      mobileAds_(std::make_unique<MobileAdsSdk>(*this)),
      native_(std::make_unique<AndroidJava>(*this)),
      consent_(std::make_unique<ConsentSdk>(*this)),
      analytics_(std::make_unique<AnalyticsSdk>(*this)),
      attribution_(std::make_unique<AttributionSdk>(*this)),
      social_(std::make_unique<SocialSdk>(*this)),
      remoteConfig_(std::make_unique<RemoteConfigService>(*this)),
      store_(std::make_unique<StoreApp>(*this)) {
    // Runs on the still empty settings and before state_ exists, so a Remember made from here is
    // dropped by its null check.
    native_->ReadSettings(*settings_);
    static uint64_t made = 0;
    generation_ = ++made;
    state_ = std::make_unique<PhoneState>();
    if (Prefs::IsOpen() && !Prefs::FilePath().parent_path().empty()) state_->Open(Prefs::FilePath().parent_path());
    Content* content = Engine::HasCurrent() ? Engine::Current().GetContent() : nullptr;
    if (content && content->Exists(kSettingsFile)) {
        try {
            // LoadSettings ends with Recall itself, hence the return. A file that cannot be read
            // or is refused is logged and falls through to the Recall below.
            LoadSettings(content->ReadJson(kSettingsFile));
            return;
        } catch (const std::exception& e) {
            Log::Error(std::string("phone services: ") + e.what());
        }
    }
    Recall();
}

PhoneServices::~PhoneServices() = default;

PhoneServices& PhoneServices::Current() { return Engine::Current().GetSystem<PhoneServices>(); }

const std::string& PhoneServices::Setting(std::string_view key) const {
    // Static, so the reference returned for a missing key stays valid. A found key's reference
    // points into settings_ and must not be kept across LoadSettings.
    static const std::string none;
    auto keys = settings_->find("keys");
    if (keys == settings_->end() || !keys->is_object()) return none;
    auto it = keys->find(key);
    return it != keys->end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

void PhoneServices::Remember(const char* entry, const nlohmann::json& value) {
    if (!seeding_ && state_) state_->Put(entry, value);
}

void PhoneServices::Recall() {
    // Remembered is set when the file is opened, not by a later Put, so in a first run a second
    // LoadSettings restores nothing that was kept during that run.
    if (!state_->Remembered()) return;
    seeding_ = true;
    if (const nlohmann::json* prefs = state_->Get(PhoneState::kSharedPrefs)) native_->RestoreSharedPrefs(*prefs);
    if (const nlohmann::json* active = state_->Get(PhoneState::kActiveConfig)) analytics_->RestoreActive(*active);
    seeding_ = false;
}

void PhoneServices::LoadSettings(const nlohmann::json& settings) {
    // Checked whole first, so a wrong kind is refused by its field before anything changes.
    if (settings.is_object())
        if (std::string problem = ServicesSettingsProblem(settings, false); !problem.empty())
            throw ContentError(std::string(kSettingsFile) + ": " + problem);
    *settings_ = settings.is_object() ? settings : nlohmann::json::object();
    script_.Clear();
    script_.Load(*settings_);
    seeding_ = true;
    mediation_->ReadSettings(*settings_);
    mobileAds_->ReadSettings(*settings_);
    native_->ReadSettings(*settings_);
    consent_->ReadSettings(*settings_);
    analytics_->ReadSettings(*settings_);
    social_->ReadSettings(*settings_);
    seeding_ = false;
    Recall();
    // A missing key leaves the reachability as it was; a string other than "none" and "carrier"
    // counts as the local area.
    if (auto r = settings_->find("reachability"); r != settings_->end() && r->is_string()) {
        const std::string& v = r->get_ref<const std::string&>();
        Application::SetInternetReachability(v == "none"      ? Reachability::NotReachable
                                             : v == "carrier" ? Reachability::ViaCarrier
                                                              : Reachability::ViaLocalArea);
    }
}

void PhoneServices::ApplyScript(const nlohmann::json& script) {
    if (std::string problem = ServicesSettingsProblem(script, true); !problem.empty())
        throw ContentError("services script: " + problem);
    // Merged into a copy, so a refused script leaves the settings as they were. A null removes its
    // key: {"consent": {"answer": null}} over {"consent": {"answer": "a", "stored": "b"}} leaves
    // {"consent": {"stored": "b"}}.
    nlohmann::json merged = *settings_;
    merged.merge_patch(script);
    LoadSettings(merged);
}

void PhoneServices::Post(float delay, std::function<void()> answer) {
    pending_.push_back({clock_ + std::max(0.0f, delay), nextSeq_++, std::move(answer)});
}

void PhoneServices::ServicePump(float realDt) {
    clock_ += realDt;
    // Answers posted during this pump get a seq of at least postedBefore and wait for the next
    // one, so an answer that posts again cannot keep the loop running. Example: posted at clock
    // 1.0, delays 0.5 (seq 0) and 0.2 (seq 1) are due at 1.5 and 1.2; a pump of 0.6 runs seq 1,
    // then seq 0.
    const uint64_t postedBefore = nextSeq_;
    for (;;) {
        // Earliest due first; equal times in the order they were posted.
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->seq < postedBefore && it->due <= clock_ &&
                (next == pending_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)))
                next = it;
        if (next == pending_.end()) break;
        // Taken out before it is called: the answer may Post, which can reallocate pending_ and
        // leave `next` dangling. The search starts over each time for the same reason.
        auto answer = std::move(next->answer);
        pending_.erase(next);
        Guard("service answer", [&] { answer(); });
    }
}

}  // namespace engine
