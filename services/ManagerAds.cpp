/*
 * Runs consent, loading, showing, retries and revenue reports for the game's advertisements.
 * Start-up stores the app key, starts both advertising SDKs with mediation consent off, hooks the
 * handlers and asks for the first loads; the consent outcome then sets the flag and loads again.
 * SDK events come back through Hook to handlers that run a held callback, ask for the next
 * advertisement or put the banner back. The global time scale is shared state: the consent form,
 * the social SDK and the interstitial's close all set it.
 */
#include "services/ManagerAds.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/PhoneServices.h"
#include "platform/services/SocialSdk.h"
#include "services/PlayerPrefsNative.h"

namespace game {

using engine::Log;

// The strings are the names that content uses for these members, so they must stay as they are
// even if a C++ member is renamed. The three methods are listed so that scene data can bind them.
void ManagerAds::Describe(engine::TypeBuilder<ManagerAds>& t) {
    t.Field("appKeyAndroid", &ManagerAds::appKeyAndroid)
        .Field("appKeyIOS", &ManagerAds::appKeyIOS)
        .Field("appKeyUnexpected", &ManagerAds::appKeyUnexpected)
        .Field("autoStartBanner", &ManagerAds::autoStartBanner)
        .Field("bannerPosition", &ManagerAds::bannerPosition)
        .Field("timeShowAds", &ManagerAds::timeShowAds)
        .Field("canShowAds", &ManagerAds::canShowAds)
        .Field("screenOrientation", &ManagerAds::screenOrientation)
        .Field("_adUnitId", &ManagerAds::_adUnitId)
        .Field("timeRecallCMP", &ManagerAds::timeRecallCMP)
        .Method("CheckShowCMP", &ManagerAds::CheckShowCMP)
        .Method("StopCheckShowCMP", &ManagerAds::StopCheckShowCMP)
        .Method("ResetCMP", &ManagerAds::ResetCMP);
}

// The default member initialisers call this, so it runs whenever a ManagerAds is constructed. With
// no current engine there are no settings to ask, and the key is left empty.
std::string ManagerAds::ServiceKey(const char* name) {
    if (!engine::Engine::HasCurrent()) return {};
    return engine::PhoneServices::Current().Setting(name);
}

engine::AdMediationSdk& ManagerAds::Mediation() { return engine::PhoneServices::Current().Mediation(); }
engine::MobileAdsSdk& ManagerAds::MobileAds() { return engine::PhoneServices::Current().MobileAds(); }

void ManagerAds::OnCreate() {
    ins = this;
    engine::Engine::Current().KeepAcrossScenes(GetObject());
}

void ManagerAds::OnEnable() {
    MobileAds().SetOption("pauseAppWhileFullScreen", true);
    // The handlers change counters, callbacks and flags without a lock, so they count on events
    // arriving on the main thread.
    MobileAds().SetOption("raiseEventsOnMainThread", true);
}

// Nothing here waits: the consent answer, the SDKs' start-ups and the analytics check all come
// later, in any order.
void ManagerAds::OnStart() {
    // Must come before StarCMP, which reaches InitializeMediation and passes this key to the
    // mediation SDK's Init.
    appKey = appKeyAndroid;
    StarCMP();
    InitAnalytics();
    InitSocial();
}

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// The SDKs start with consent false in either case, so the first loads are requested without it.
// With consent already stored, the flag is raised and everything is loaded again at once;
// otherwise that second load waits for the answer to the request that ResetCMP makes.
void ManagerAds::StarCMP() {
    Log::Error(std::string("CMP: START :isCMPConsent: ") + TrueFalse(isCMPConsent()));
    InitLoadAds(false);
    if (isCMPConsent()) {
        Mediation().SetConsent(true);
        LoadAds();
    } else {
        ResetCMP();
    }
}

// The string is read from a different store on each phone platform. Only its content counts, not
// its format: a 2-character "1~" is no consent, while a 4-character "1~12" is.
bool ManagerAds::isCMPConsent() {
    const std::string& platform = engine::Application::Platform();
    std::string consent;
    if (platform == "iPhone")
        consent = engine::Prefs::GetString(engine::ConsentSdk::kAdditionalConsentKey, "");
    else if (platform == "Android")
        consent = QV::Utils::PlayerPrefsNative::GetString(engine::ConsentSdk::kAdditionalConsentKey, "");
    else
        return true;
    Log::Error("CMPString: " + consent);
    return consent.find("2878") != std::string::npos || consent.size() > 3;
}

void ManagerAds::ResetCMP() {
    auto& consent = engine::PhoneServices::Current().Consent();
    consent.Reset();
    // The answer can come after this object is destroyed. The Ref then tests false and the answer
    // is dropped, where a captured `this` would dangle.
    engine::Ref<ManagerAds> self = this;
    consent.RequestInfoUpdate(false, [self](const std::string& error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void ManagerAds::OnConsentInfoUpdated(const std::string& error) {
    // This way out comes before the time scale is set to 0, so it has nothing to restore.
    if (!error.empty()) {
        Mediation().SetConsent(true);
        LoadAds();
        Log::Error(error);
        return;
    }
    // The form stops the game (and the boot screen's bar) until it is dismissed.
    engine::Time::SetTimeScale(0);
    engine::Ref<ManagerAds> self = this;
    engine::PhoneServices::Current().Consent().LoadAndShowFormIfRequired([self](const std::string& formError) {
        if (self) self->OnConsentFormDismissed(formError);
    });
}

// The game stands still at time scale 0 when this is entered. Both ways out set it back to 1, and
// a new early return must do the same or the game stays frozen.
void ManagerAds::OnConsentFormDismissed(const std::string& formError) {
    if (!formError.empty()) {
        engine::Time::SetTimeScale(1);
        Mediation().SetConsent(true);
        LoadAds();
        Log::Error(formError);
        return;
    }
    // Consent stays false unless the SDK allows requests and the stored string passes
    // isCMPConsent. Advertisements are loaded either way; only the flag given to mediation
    // differs.
    bool consent = false;
    if (engine::PhoneServices::Current().Consent().CanRequestAds()) {
        Log::Error(std::string("CMP: START 03 : ") + TrueFalse(isCMPConsent()));
        consent = isCMPConsent();
    }
    Mediation().SetConsent(consent);
    LoadAds();
    engine::Time::SetTimeScale(1);
}

void ManagerAds::CheckShowCMP() {
    // Stopping the held routine first makes a second call restart the wait instead of leaving two
    // loops running side by side.
    StopRoutine(m_corCheckShowCMP);
    m_corCheckShowCMP = StartRoutine(RecheckCMP());
}

void ManagerAds::StopCheckShowCMP() {
    StopRoutine(m_corCheckShowCMP);
    m_corCheckShowCMP = {};
}

// The wait comes before the check, so nothing happens at the moment of the call. With
// `timeRecallCMP` at 30, the checks fall about 30, 60 and 90 seconds later, until one finds
// consent stored or requests not allowed; the cleared handle then marks the loop as over.
engine::Routine ManagerAds::RecheckCMP() {
    co_await engine::WaitForSeconds{timeRecallCMP};
    if (engine::PhoneServices::Current().Consent().CanRequestAds() && !isCMPConsent()) {
        ResetCMP();
        // This routine ends with this step; the next wait runs in a new one.
        m_corCheckShowCMP = StartRoutine(RecheckCMP());
    } else {
        m_corCheckShowCMP = {};
    }
}

// The continuation may run on a worker thread on a phone: it touches only the SDK's atomic
// switch and the locked log, never the facade.
void ManagerAds::InitAnalytics() {
    engine::PhoneServices::Current().Analytics().CheckAndFixDependencies([](engine::DependencyStatus status) {
        engine::PhoneServices::Current().Analytics().SetCollectionEnabled(true);
        if (status != engine::DependencyStatus::Available)
            Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                       engine::DependencyStatusName(status));
    });
}

void ManagerAds::InitSocial() {
    auto& social = engine::PhoneServices::Current().Social();
    // A second Init is avoided when the SDK is already running; only the activation is sent.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    engine::Ref<ManagerAds> self = this;
    social.Init(
        [self] {
            if (!self) return;
            auto& sdk = engine::PhoneServices::Current().Social();
            if (sdk.IsInitialized())
                sdk.ActivateApp();
            else
                Log::Debug("Failed to Initialize the social SDK");
        },
        [self](bool isGameShown) {
            // The SDK reports when it covers the game and when it gives the screen back: false
            // freezes game time at 0, true sets it to 1.
            if (self) engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
        });
}

// The counter is raised only when a try is granted. Starting from 0, the calls that find 0 to 10
// return true, which makes 11 retries; the twelfth finds 11 and returns false. A successful load
// does not set the counter back, so the limit covers the facade's whole life and not one run of
// failures.
bool ManagerAds::Retry(int& counter) {
    if (counter >= kMaxRetries) return false;
    ++counter;
    return true;
}

void ManagerAds::LoadAds() {
    LoadAppOpenAd();
    LoadBanner();
    Mediation().LoadInterstitial();
    Mediation().LoadRewarded();
}

void ManagerAds::OnApplicationPause(bool isPaused) {
    Log::Debug(std::string("OnApplicationPause = ") + (isPaused ? "True" : "False"));
    Mediation().OnApplicationPause(isPaused);
}

// The order matters. Mediation is initialised before anything is loaded from it, and each kind is
// subscribed before its load is requested, so that a failure reported straight away still reaches
// the retry handler.
void ManagerAds::InitLoadAds(bool isConsent) {
    engine::Ref<ManagerAds> self = this;
    MobileAds().Initialize([self] {
        // The start-up answer can outlive the facade, so the Ref is tested before use. The raw
        // pointer captured below needs no such test, because its subscription is bound to the
        // facade and ends with it.
        if (!self) return;
        // The SDKs outlive the facade: its handlers are bound to it.
        self->MobileAds().appStateChanged.Subscribe(*self, [a = self.Get()](engine::AppState s) {
            a->OnAppStateChanged(s);
        });
        // This load waits until the mobile-ads SDK reports that it has started, while the
        // mediation loads below are requested without waiting.
        self->LoadAppOpenAd();
    });
    InitializeMediation();
    Mediation().SetConsent(isConsent);
    SubscribeBanner();
    LoadBanner();
    // Keeps the banner just requested off the screen until something calls DisplayBanner.
    Mediation().HideBanner();
    SubscribeInterstitial();
    Mediation().LoadInterstitial();
    SubscribeRewarded();
    Mediation().LoadRewarded();
}

namespace {
// Subscribes a facade handler that is dropped once the facade is destroyed (the SDKs outlive it).
template <class... A, class F>
void Hook(engine::ServiceEvent<A...>& event, ManagerAds& self, F handler) {
    // The argument types are deduced from the event, and a handler must accept them after the
    // ManagerAds reference. Capturing `self` by reference holds only because the subscription is
    // tied to the same object; subscribing without that owner would leave the reference dangling.
    event.Subscribe(self, [&self, handler](A... args) { handler(self, args...); });
}
}  // namespace

void ManagerAds::InitializeMediation() {
    auto& m = Mediation();
    Log::Debug("SetClientCallbacks");
    m.SetClientCallbacks(true);
    Log::Debug("ValidateIntegration");
    m.ValidateIntegration();
    Log::Debug("Init");
    m.Init(appKey);
    m.SetNetworkTracking(true);
    Hook(m.initCompleted, *this, [](ManagerAds&) { Log::Debug("SdkInitializationCompletedEvent"); });
    Hook(m.impressionData, *this, [](ManagerAds& a, const engine::ImpressionData& i) {
        a.ImpressionDataReadyEvent(i);
    });
}

void ManagerAds::SubscribeBanner() {
    auto& b = Mediation().banner;
    // Takes the facade alone, so it fits only events without arguments. The failure events carry
    // an error string and need handlers of their own.
    auto nothing = [](ManagerAds&) {};
    Hook(b.loaded, *this, nothing);
    Hook(b.loadFailed, *this, [](ManagerAds& a, const std::string& e) {
        Log::Debug("BannerOnAdLoadFailedEvent " + e);
        // Each kind has its own counter, so a banner that keeps failing does not use up the
        // retries of the interstitial or the rewarded advertisement.
        if (Retry(a.countLoadBanner)) a.LoadBanner();
    });
    Hook(b.clicked, *this, nothing);
    Hook(b.screenPresented, *this, nothing);
    Hook(b.screenDismissed, *this, nothing);
    Hook(b.leftApplication, *this, nothing);
}

void ManagerAds::SubscribeInterstitial() {
    auto& i = Mediation().interstitial;
    auto nothing = [](ManagerAds&) {};
    Hook(i.ready, *this, nothing);
    Hook(i.loadFailed, *this, [](ManagerAds& a, const std::string& e) {
        Log::Debug("InterstitialOnAdLoadFailed " + e);
        if (Retry(a.countLoadInterside)) a.Mediation().LoadInterstitial();
    });
    Hook(i.opened, *this, nothing);
    Hook(i.clicked, *this, nothing);
    Hook(i.showSucceeded, *this, nothing);
    Hook(i.showFailed, *this, [](ManagerAds& a, const std::string& e) { a.InterstitialShowFailed(e); });
    Hook(i.closed, *this, [](ManagerAds& a) { a.InterstitialClosed(); });
}

void ManagerAds::SubscribeRewarded() {
    auto& r = Mediation().rewarded;
    auto nothing = [](ManagerAds&) {};
    Hook(r.ready, *this, nothing);
    Hook(r.loadFailed, *this, [](ManagerAds& a, const std::string& e) {
        Log::Debug("RewardedOnAdLoadFailed " + e);
        if (Retry(a.countLoadRewardVideo)) a.Mediation().LoadRewarded();
    });
    Hook(r.opened, *this, nothing);
    // A close without the reward answers nobody: the held callback waits for the next show.
    Hook(r.closed, *this, nothing);
    Hook(r.showFailed, *this, [](ManagerAds& a, const std::string& e) { a.RewardedShowFailed(e); });
    Hook(r.rewarded, *this, [](ManagerAds& a) { a.Rewarded(); });
    Hook(r.clicked, *this, nothing);
}

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
    if (!canShowAds) {
        if (callback) callback(true);
        return;
    }
    auto& m = Mediation();
    if (!m.IsRewardedAvailable()) {
        Log::Debug("ShowRewarded: no rewarded advertisement ready");
        m.LoadRewarded();
        return;
    }
    // Stored before the show is requested, so that a reward event finds the new callback however
    // early it arrives. The flag is lowered here and raised again by Rewarded.
    OnCompleteRewardMethod = std::move(callback);
    receivedRewardComplete = false;
    m.ShowRewarded();
    LogAnalyticsEvent("SHOW_REWARDED");
}

void ManagerAds::ShowInterstitial(std::function<void()> callback) {
    if (!canShowAds) return;
    auto& m = Mediation();
    if (!m.IsInterstitialReady()) {
        Log::Debug("ShowInterstitial: no interstitial ready");
        m.LoadInterstitial();
        return;
    }
    // Only a show that is really requested replaces the held callback; the early returns above
    // leave an earlier one untouched.
    OnInterstitialClosed = std::move(callback);
    m.ShowInterstitial();
    LogAnalyticsEvent("SHOW_INTER");
}

// The switch guards only the display. Hiding and destroying ignore it, so a banner can still be
// taken down after `canShowAds` has been turned off.
void ManagerAds::ShowBanner() {
    if (canShowAds) Mediation().DisplayBanner();
}

void ManagerAds::HideBanner() { Mediation().HideBanner(); }
void ManagerAds::DestroyBanner() { Mediation().DestroyBanner(); }
void ManagerAds::LoadBanner() { Mediation().LoadBanner(bannerPosition); }

bool ManagerAds::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }

void ManagerAds::ShowAppOpenAd() {
    if (IsAdAvailable()) {
        Log::Debug("Showing app open ad.");
        appOpenAd->Show();
        // The banner's state has to be read before HideBanner, or it would look hidden every time.
        // The flag is only ever raised here, and AppOpenClosed lowers it.
        if (Mediation().BannerDisplayed()) bannerUnderAppOpen_ = true;
        Mediation().HideBanner();
        return;
    }
    Log::Error("App open ad is not ready yet.");
    // Nothing is shown on this attempt: the request only prepares an advertisement for a later
    // call.
    LoadAppOpenAd();
}

void ManagerAds::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        // With the pointer cleared, IsAdAvailable is false until the new answer arrives, so a
        // destroyed advertisement cannot be shown.
        appOpenAd = nullptr;
    }
    Log::Debug("Loading the app open ad.");
    engine::Ref<ManagerAds> self = this;
    MobileAds().LoadAppOpen(_adUnitId, [self](std::shared_ptr<engine::AppOpenAd> ad, const std::string& error) {
        if (!self) return;
        // Either sign counts as failure: no advertisement, or an error text beside one. A failed
        // load is not retried here; the next request can come from ShowAppOpenAd when the game
        // returns to the foreground.
        if (!ad || !error.empty()) {
            Log::Error("app open ad failed to load an ad with error : " + (error.empty() ? "unknown" : error));
            return;
        }
        Log::Debug("App open ad loaded with response : " + ad->ResponseInfo());
        // Two loads in flight: the later answer replaces the held advertisement, which goes.
        if (self->appOpenAd && self->appOpenAd != ad) self->appOpenAd->Destroy();
        self->appOpenAd = ad;
        self->RegisterEventHandlers(*ad);
    });
}

// Each handler lives as long as its advertisement, which the next load destroys.
void ManagerAds::RegisterEventHandlers(engine::AppOpenAd& ad) {
    Hook(ad.paid, *this, [](ManagerAds&, const engine::AdValue& v) {
        Log::Debug("App open ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    Hook(ad.impressionRecorded, *this, [](ManagerAds&) { Log::Debug("App open ad recorded an impression."); });
    Hook(ad.clicked, *this, [](ManagerAds&) { Log::Debug("App open ad was clicked."); });
    Hook(ad.fullScreenOpened, *this, [](ManagerAds&) { Log::Debug("App open ad full screen content opened."); });
    Hook(ad.fullScreenClosed, *this, [](ManagerAds& a) { a.AppOpenClosed(); });
    Hook(ad.fullScreenFailed, *this, [](ManagerAds& a, const std::string& e) {
        Log::Error("App open ad failed to open full screen content with error : " + e);
        a.ReLoadOpenAds();
    });
}

// The next load is requested first and the listeners run last, so they find the banner already
// restored and a new advertisement on its way.
void ManagerAds::AppOpenClosed() {
    Log::Debug("App open ad full screen content closed.");
    LoadAppOpenAd();
    // Only a banner that the advertisement covered comes back: the boot screen's never showed.
    if (canShowAds && bannerUnderAppOpen_) Mediation().DisplayBanner();
    // Lowered even when the banner was not displayed because `canShowAds` is off. Otherwise an old
    // true would bring up a banner after some later advertisement that had covered none.
    bannerUnderAppOpen_ = false;
    closeOpenAds.Raise("closeOpenAds");
}

void ManagerAds::OnAppStateChanged(engine::AppState state) {
    Log::Debug(std::string("App State changed to : ") + engine::AppStateName(state));
    // Each return to the foreground tries to show an advertisement, or asks for one if none is
    // ready; other states are only logged.
    if (state == engine::AppState::Foreground) ShowAppOpenAd();
}

void ManagerAds::InterstitialClosed() {
    engine::Time::SetTimeScale(1);
    // The callback is moved to a local and the member cleared before the call. The callback may
    // then call ShowInterstitial and store a new one, which would be wiped if the member were
    // cleared afterwards. An empty callback skips the block, but the load and the banner still
    // follow.
    if (auto callback = std::move(OnInterstitialClosed)) {
        OnInterstitialClosed = nullptr;
        callback();
    }
    Mediation().LoadInterstitial();
    if (canShowAds) Mediation().DisplayBanner();
}

void ManagerAds::InterstitialShowFailed(const std::string& error) {
    Log::Debug("InterstitialOnAdShowFailedEvent " + error);
    Mediation().LoadInterstitial();
    if (canShowAds) Mediation().DisplayBanner();
}

void ManagerAds::Rewarded() {
    // Raised before the callback runs, so that the callback can already read it as true.
    receivedRewardComplete = true;
    if (auto callback = std::move(OnCompleteRewardMethod)) {
        // Cleared before the call for the same reason as in InterstitialClosed: the callback may
        // start another rewarded show. It also makes a second reward event find nothing to run, so
        // one show pays out once.
        OnCompleteRewardMethod = nullptr;
        callback(true);
    }
    Mediation().LoadRewarded();
    if (canShowAds) Mediation().DisplayBanner();
}

void ManagerAds::RewardedShowFailed(const std::string& error) {
    Log::Debug("RewardedOnAdShowFailedEvent " + error);
    Mediation().LoadRewarded();
    if (canShowAds) Mediation().DisplayBanner();
}

// This counter covers app-open advertisements that failed to open on screen, since only the
// fullScreenFailed handler comes here; failed loads do not touch it.
void ManagerAds::ReLoadOpenAds() {
    if (Retry(countLoadOpenAds)) LoadAppOpenAd();
}

void ManagerAds::LoadInterstitial() { Mediation().LoadInterstitial(); }
void ManagerAds::LoadRewardedAd() { Mediation().LoadRewarded(); }

void ManagerAds::CompleteInterstitial() {
    if (auto callback = std::move(OnInterstitialClosed)) {
        OnInterstitialClosed = nullptr;
        callback();
    }
}

void ManagerAds::CompleteRewardedVideo(bool canAction) {
    if (auto callback = std::move(OnCompleteRewardMethod)) {
        OnCompleteRewardMethod = nullptr;
        callback(canAction);
    }
}

namespace {
// A fixed code written beside the amount; the amount itself is not converted.
constexpr const char* kRevenueCurrency = "USD";
}

void ManagerAds::ImpressionDataReadyEvent(const engine::ImpressionData& impression) {
    // A record without revenue would report a made-up 0 to both services.
    if (!impression.revenue) {
        Log::Warning("ImpressionDataReadyEvent: no revenue in the impression, not reported: " + impression.Text());
        return;
    }
    sendRevenueToAttribution(impression);
    sendRevenueToAnalytics(impression);
    Log::Debug("ImpressionDataReadyEvent impressionData = " + impression.Text());
    Log::Debug("ImpressionDataReadyEvent allData = " + impression.allData);
}

// Passes the revenue on as it came, without the rounding that the analytics sender applies, so the
// two services can differ in the last digits.
void ManagerAds::sendRevenueToAttribution(const engine::ImpressionData& impression) {
    engine::AdRevenueRecord record;
    record.source = engine::AttributionSdk::kSourceMediation;
    record.revenue = *impression.revenue;
    record.currency = kRevenueCurrency;
    record.network = impression.adNetwork;
    record.unit = impression.adUnit;
    record.placement = impression.placement;
    engine::PhoneServices::Current().Attribution().TrackAdRevenue(record);
}

void ManagerAds::sendRevenueToAnalytics(const engine::ImpressionData& impression) {
    Log::Debug("sendRevenueToAnalytics " + impression.Text());
    // The analytics value goes through single precision, as the reporting SDK takes it.
    const double value = static_cast<double>(static_cast<float>(*impression.revenue));
    engine::PhoneServices::Current().Analytics().LogEvent(
        "ad_impression", {{"ad_platform", ServiceKey("mediationPlatformName")},
                          {"ad_source", impression.adNetwork},
                          {"ad_unit_name", impression.adUnit},
                          {"ad_format", impression.instanceName},
                          {"currency", std::string(kRevenueCurrency)},
                          {"value", value}});
}

void ManagerAds::sendOpenAdRevenueToAttribution(const engine::AdValue& value) {
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    Log::Error("sendOpenAdRevenueToAttribution " + std::to_string(value.valueMicros));
    Log::Error("sendOpenAdRevenueToAttribution " + std::to_string(revenue));
    engine::AdRevenueRecord record;
    record.source = engine::AttributionSdk::kSourceMobileAds;
    record.revenue = revenue;
    record.currency = value.currencyCode;
    engine::PhoneServices::Current().Attribution().TrackAdRevenue(record);
}

void ManagerAds::sendOpenAdRevenueToAnalytics(const engine::AdValue& value) {
    const std::string network = ServiceKey("mobileAdsNetworkName");
    engine::PhoneServices::Current().Analytics().LogEvent(
        "ad_impression", {{"ad_platform", network},
                          {"ad_source", network},
                          {"value", static_cast<double>(value.valueMicros) / 1000000.0},
                          {"currency", std::string(kRevenueCurrency)}});
}

void ManagerAds::LogAnalyticsEvent(const std::string& name) { engine::PhoneServices::Current().Analytics().LogEvent(name); }

}  // namespace game
