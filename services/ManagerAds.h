#pragma once
// The game's one door to advertising: banner, interstitial and rewarded advertisements through
// the ad-mediation SDK, the app-open advertisement through the mobile-ads SDK. It lives in the
// boot scene and survives every later scene load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/ListenerList.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/MobileAdsSdk.h"

namespace game {

class ManagerAds : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ManagerAds>& t);

    static inline engine::Ref<ManagerAds> ins;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnApplicationPause(bool isPaused) override;

    // Switched off: `callback(true)` runs before this returns, every time. No advertisement
    // ready: a load is asked for and the callback is dropped. Otherwise the callback is held
    // (replacing any earlier one) and runs once, with true, when the reward arrives.
    void ShowRewarded(std::function<void(bool)> callback);
    // Switched off, or no advertisement ready: the callback is dropped. Otherwise it is held and
    // runs once when the interstitial closes, after the time scale is set back to 1.
    void ShowInterstitial(std::function<void()> callback);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void LoadBanner();
    // Ignores `canShowAds`: an app-open advertisement shows whenever one is loaded. It hides the
    // banner, and its close displays the banner again when one was on display before it.
    void ShowAppOpenAd();
    // Destroys any held app-open advertisement, then asks for a new one.
    void LoadAppOpenAd();
    bool IsAdAvailable() const;
    // Every kind again: app-open, banner, interstitial, rewarded.
    void LoadAds();

    // Stored consent: the additional-consent string of 4 or more characters (or "2878" in it);
    // on a platform that is neither Android nor iPhone it always holds.
    bool isCMPConsent();
    // Clears the consent-management SDK's stored consent and asks for the consent information.
    void ResetCMP();
    // Repeats the consent request every `timeRecallCMP` seconds while it is allowed and missing.
    void CheckShowCMP();
    void StopCheckShowCMP();

    std::string appKeyAndroid = ServiceKey("appKeyAndroid");
    std::string appKeyIOS = ServiceKey("appKeyIOS");  // read by nothing
    std::string appKeyUnexpected = ServiceKey("appKeyUnexpected");  // read by nothing
    std::string appKey;
    bool autoStartBanner = true;  // read by nothing
    engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
    bool receivedRewardComplete = false;
    std::function<void()> OnInterstitialClosed;
    std::function<void(bool)> OnCompleteRewardMethod;
    // Seconds between hint offers in a chapter; the remote configuration replaces it.
    float timeShowAds = 30;
    // Master switch of banner, interstitial and rewarded advertisements; only content turns it off.
    bool canShowAds = true;
    int countLoadRewardVideo = 0;
    int countLoadInterside = 0;
    int countLoadBanner = 0;
    engine::ScreenOrientation screenOrientation = engine::ScreenOrientation::Unknown;  // read by nothing
    std::string _adUnitId = ServiceKey("appOpenUnitId");
    // Run after every close of an app-open advertisement, in the order they were added.
    engine::ListenerList<> closeOpenAds;
    std::shared_ptr<engine::AppOpenAd> appOpenAd;
    int countLoadOpenAds = 0;
    float timeRecallCMP = 0;
    engine::RoutineHandle m_corCheckShowCMP;

    // Load failures of one kind are retried at once while its counter is 10 or less.
    static constexpr int kMaxRetries = 11;

private:
    // Keys and unit ids come from the services settings, so that none is written in code.
    static std::string ServiceKey(const char* name);

    bool bannerUnderAppOpen_ = false;  // the app-open advertisement on screen hid a displayed banner

    void StarCMP();
    void OnConsentInfoUpdated(const std::string& error);
    void OnConsentFormDismissed(const std::string& formError);
    engine::Routine RecheckCMP();
    void InitAnalytics();
    void InitSocial();
    // The retry rule: true when `counter` allowed one more try (and was counted).
    static bool Retry(int& counter);

    // Starts both SDKs and subscribes the facade's handlers; the consent decision comes after it.
    void InitLoadAds(bool isConsent);
    void InitializeMediation();
    void SubscribeBanner();
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void RegisterEventHandlers(engine::AppOpenAd& ad);
    void OnAppStateChanged(engine::AppState state);
    void ImpressionDataReadyEvent(const engine::ImpressionData& impression);
    void sendRevenueToAttribution(const engine::ImpressionData& impression);
    void sendRevenueToAnalytics(const engine::ImpressionData& impression);
    // Nothing calls these: the app-open advertisement's revenue is not reported.
    void sendOpenAdRevenueToAttribution(const engine::AdValue& value);
    void sendOpenAdRevenueToAnalytics(const engine::AdValue& value);
    void LogAnalyticsEvent(const std::string& name);
    void LoadInterstitial();
    void LoadRewardedAd();
    void ReLoadOpenAds();
    void CompleteInterstitial();
    void CompleteRewardedVideo(bool canAction);

    void InterstitialClosed();
    void InterstitialShowFailed(const std::string& error);
    void Rewarded();
    void RewardedShowFailed(const std::string& error);
    void AppOpenClosed();

    engine::AdMediationSdk& Mediation();
    engine::MobileAdsSdk& MobileAds();
};

}  // namespace game
