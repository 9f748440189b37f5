#pragma once
// The simulated ad-mediation SDK: banner, interstitial and rewarded advertisements, the consent
// flag and impression data. Every call is recorded; every answer comes later, from the pump.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldTraits.h"
#include "platform/services/ServiceEvent.h"

namespace engine {

class PhoneServices;

enum class BannerPosition { Top = 0, Bottom = 1 };

template <>
struct EnumNames<BannerPosition> {
    static constexpr std::pair<const char*, BannerPosition> values[] = {{"Top", BannerPosition::Top},
                                                                         {"Bottom", BannerPosition::Bottom}};
};

// One impression of a mediation advertisement, as its revenue reports read it.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;  // a record may come without one
    std::string allData;            // the raw record

    std::string Text() const;
};

class AdMediationSdk {
public:
    explicit AdMediationSdk(PhoneServices& services) : services_(services) {}
    void ReadSettings(const nlohmann::json& settings);

    void SetClientCallbacks(bool on);
    void ValidateIntegration();
    void Init(const std::string& appKey);  // answers with initCompleted
    void SetNetworkTracking(bool on);
    void SetConsent(bool consent);
    bool Consent() const { return consent_; }
    void OnApplicationPause(bool paused);

    // A loaded banner is on screen only while its display is asked for: a load, a reload or a
    // retry never shows it by itself, and a hide sent while it loads holds.
    void LoadBanner(BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    // Gone, with its display request: the next banner starts hidden.
    void DestroyBanner();
    bool BannerVisible() const { return bannerLoaded_ && bannerDisplayed_; }
    // Asked to be on screen (it shows once loaded).
    bool BannerDisplayed() const { return bannerDisplayed_; }

    void LoadInterstitial();
    bool IsInterstitialReady();
    void ShowInterstitial();

    void LoadRewarded();
    bool IsRewardedAvailable();
    void ShowRewarded();

    // The impression that the next shown advertisement reports (from the settings' "impression").
    ImpressionData nextImpression;

    ServiceEvent<> initCompleted;
    ServiceEvent<const ImpressionData&> impressionData;

    struct BannerEvents {
        ServiceEvent<> loaded;
        ServiceEvent<const std::string&> loadFailed;
        ServiceEvent<> clicked;
        ServiceEvent<> screenPresented;
        ServiceEvent<> screenDismissed;
        ServiceEvent<> leftApplication;
    } banner;

    struct InterstitialEvents {
        ServiceEvent<> ready;
        ServiceEvent<const std::string&> loadFailed;
        ServiceEvent<> opened;
        ServiceEvent<> clicked;
        ServiceEvent<> showSucceeded;
        ServiceEvent<const std::string&> showFailed;
        ServiceEvent<> closed;
    } interstitial;

    struct RewardedEvents {
        ServiceEvent<> ready;
        ServiceEvent<const std::string&> loadFailed;
        ServiceEvent<> opened;
        ServiceEvent<> closed;
        ServiceEvent<const std::string&> showFailed;
        ServiceEvent<> rewarded;
        ServiceEvent<> clicked;
    } rewarded;

private:
    // Load of a full-screen kind: success makes it ready, failure raises loadFailed.
    void Load(const char* operation, bool& ready, ServiceEvent<>& readyEvent,
              ServiceEvent<const std::string&>& failed);

    PhoneServices& services_;
    bool consent_ = false;
    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
};

}  // namespace engine
