#pragma once
// The simulated mobile-ads SDK: start-up, its options, app-open advertisements and the
// application-state notifications. Only a scripted background or foreground notifies.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ServiceEvent.h"

namespace engine {

class PhoneServices;

enum class AppState { Background = 0, Foreground = 1 };
const char* AppStateName(AppState state);

struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

// One loaded app-open advertisement; it can be shown once.
class AppOpenAd {
public:
    AppOpenAd(PhoneServices& services, std::string unitId, std::string response)
        : services_(services), unitId_(std::move(unitId)), response_(std::move(response)) {}

    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Show();
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    const std::string& ResponseInfo() const { return response_; }
    const std::string& UnitId() const { return unitId_; }

    ServiceEvent<const AdValue&> paid;
    ServiceEvent<> impressionRecorded;
    ServiceEvent<> clicked;
    ServiceEvent<> fullScreenOpened;
    ServiceEvent<> fullScreenClosed;
    ServiceEvent<const std::string&> fullScreenFailed;

    AdValue value;  // what its paid event reports

private:
    PhoneServices& services_;
    std::string unitId_;
    std::string response_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::weak_ptr<AppOpenAd> self_;
    friend class MobileAdsSdk;
};

class MobileAdsSdk {
public:
    using LoadAnswer = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;

    explicit MobileAdsSdk(PhoneServices& services) : services_(services) {}
    void ReadSettings(const nlohmann::json& settings);

    void SetOption(const std::string& name, bool on);
    void Initialize(std::function<void()> completed);
    // Answers with the advertisement, or with none and the error's text.
    void LoadAppOpen(const std::string& unitId, LoadAnswer answer);

    ServiceEvent<AppState> appStateChanged;
    // For the runner and tests: the game goes to the background or comes back; delivered by the pump.
    void NotifyAppState(AppState state);

    AdValue paidValue;  // from the settings' "appOpenPaid"

private:
    PhoneServices& services_;
};

}  // namespace engine
