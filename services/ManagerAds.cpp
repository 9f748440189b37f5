#include "services/ManagerAds.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/PhoneServices.h"

namespace game {

using engine::Log;

void ManagerAds::Describe(engine::TypeBuilder<ManagerAds>& t) {
    t.Field("appKeyAndroid", &ManagerAds::appKeyAndroid)
        .Field("appKeyIOS", &ManagerAds::appKeyIOS)
        .Field("appKeyUnexpected", &ManagerAds::appKeyUnexpected)
        .Field("autoStartBanner", &ManagerAds::autoStartBanner)
        .Field("bannerPosition", &ManagerAds::bannerPosition)
        .Field("timeShowAds", &ManagerAds::timeShowAds)
        .Field("canShowAds", &ManagerAds::canShowAds)
        .Field("_adUnitId", &ManagerAds::_adUnitId)
        .Field("timeRecallCMP", &ManagerAds::timeRecallCMP);
}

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
    MobileAds().SetOption("raiseEventsOnMainThread", true);
}

// The consent decision that follows the start-up (stored consent, the consent form, the
// re-check) and the analytics and social start-ups are still to come; until then the
// services start with the consent flag off.
void ManagerAds::OnStart() {
    appKey = appKeyAndroid;
    InitLoadAds(false);
}

void ManagerAds::OnApplicationPause(bool isPaused) {
    Log::Debug(std::string("OnApplicationPause = ") + (isPaused ? "True" : "False"));
    Mediation().OnApplicationPause(isPaused);
}

void ManagerAds::OnDestroy() {
    // The SDKs outlive the facade: none of its handlers may run once it is gone.
    for (auto& cancel : subscriptions_) cancel();
    subscriptions_.clear();
}

void ManagerAds::InitLoadAds(bool isConsent) {
    engine::Ref<ManagerAds> self = this;
    MobileAds().Initialize([self] {
        if (!self) return;
        auto& events = self->MobileAds().appStateChanged;
        const int id = events.Subscribe([self](engine::AppState s) {
            if (self) self->OnAppStateChanged(s);
        });
        self->subscriptions_.push_back([&events, id] { events.Unsubscribe(id); });
        self->LoadAppOpenAd();
    });
    InitializeMediation();
    Mediation().SetConsent(isConsent);
    SubscribeBanner();
    LoadBanner();
    Mediation().HideBanner();
    SubscribeInterstitial();
    Mediation().LoadInterstitial();
    SubscribeRewarded();
    Mediation().LoadRewarded();
}

namespace {
// Subscribes a facade handler that is dropped once the facade is destroyed.
template <class... A, class F>
std::function<void()> Hook(engine::ServiceEvent<A...>& event, engine::Ref<ManagerAds> self, F handler) {
    const int id = event.Subscribe([self, handler](A... args) {
        if (self) handler(*self.Get(), args...);
    });
    return [&event, id] { event.Unsubscribe(id); };
}
}  // namespace

void ManagerAds::InitializeMediation() {
    auto& m = Mediation();
    engine::Ref<ManagerAds> self = this;
    Log::Debug("SetClientCallbacks");
    m.SetClientCallbacks(true);
    Log::Debug("ValidateIntegration");
    m.ValidateIntegration();
    Log::Debug("Init");
    m.Init(appKey);
    m.SetNetworkTracking(true);
    subscriptions_.push_back(Hook(m.initCompleted, self, [](ManagerAds&) { Log::Debug("SdkInitializationCompletedEvent"); }));
    subscriptions_.push_back(Hook(m.impressionData, self, [](ManagerAds& a, const engine::ImpressionData& i) {
        a.ImpressionDataReadyEvent(i);
    }));
}

void ManagerAds::SubscribeBanner() {
    auto& b = Mediation().banner;
    engine::Ref<ManagerAds> self = this;
    auto nothing = [](ManagerAds&) {};
    subscriptions_.push_back(Hook(b.loaded, self, nothing));
    // The retry rule on load failures comes with the loading and retries of each kind.
    subscriptions_.push_back(Hook(b.loadFailed, self, [](ManagerAds&, const std::string& e) {
        Log::Debug("BannerOnAdLoadFailedEvent " + e);
    }));
    subscriptions_.push_back(Hook(b.clicked, self, nothing));
    subscriptions_.push_back(Hook(b.screenPresented, self, nothing));
    subscriptions_.push_back(Hook(b.screenDismissed, self, nothing));
    subscriptions_.push_back(Hook(b.leftApplication, self, nothing));
}

void ManagerAds::SubscribeInterstitial() {
    auto& i = Mediation().interstitial;
    engine::Ref<ManagerAds> self = this;
    auto nothing = [](ManagerAds&) {};
    subscriptions_.push_back(Hook(i.ready, self, nothing));
    subscriptions_.push_back(Hook(i.loadFailed, self, [](ManagerAds&, const std::string& e) {
        Log::Debug("InterstitialOnAdLoadFailed " + e);
    }));
    subscriptions_.push_back(Hook(i.opened, self, nothing));
    subscriptions_.push_back(Hook(i.clicked, self, nothing));
    subscriptions_.push_back(Hook(i.showSucceeded, self, nothing));
    subscriptions_.push_back(Hook(i.showFailed, self, [](ManagerAds& a, const std::string& e) { a.InterstitialShowFailed(e); }));
    subscriptions_.push_back(Hook(i.closed, self, [](ManagerAds& a) { a.InterstitialClosed(); }));
}

void ManagerAds::SubscribeRewarded() {
    auto& r = Mediation().rewarded;
    engine::Ref<ManagerAds> self = this;
    auto nothing = [](ManagerAds&) {};
    subscriptions_.push_back(Hook(r.ready, self, nothing));
    subscriptions_.push_back(Hook(r.loadFailed, self, [](ManagerAds&, const std::string& e) {
        Log::Debug("RewardedOnAdLoadFailed " + e);
    }));
    subscriptions_.push_back(Hook(r.opened, self, nothing));
    // A close without the reward answers nobody: the held callback waits for the next show.
    subscriptions_.push_back(Hook(r.closed, self, nothing));
    subscriptions_.push_back(Hook(r.showFailed, self, [](ManagerAds& a, const std::string& e) { a.RewardedShowFailed(e); }));
    subscriptions_.push_back(Hook(r.rewarded, self, [](ManagerAds& a) { a.Rewarded(); }));
    subscriptions_.push_back(Hook(r.clicked, self, nothing));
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
    OnInterstitialClosed = std::move(callback);
    m.ShowInterstitial();
    LogAnalyticsEvent("SHOW_INTER");
}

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
        Mediation().HideBanner();
        return;
    }
    Log::Error("App open ad is not ready yet.");
    LoadAppOpenAd();
}

void ManagerAds::LoadAppOpenAd() {
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    Log::Debug("Loading the app open ad.");
    engine::Ref<ManagerAds> self = this;
    MobileAds().LoadAppOpen(_adUnitId, [self](std::shared_ptr<engine::AppOpenAd> ad, const std::string& error) {
        if (!self) return;
        if (!ad || !error.empty()) {
            Log::Error("app open ad failed to load an ad with error : " + error);
            return;
        }
        Log::Debug("App open ad loaded with response : " + ad->ResponseInfo());
        self->appOpenAd = ad;
        self->RegisterEventHandlers(*ad);
    });
}

// Each handler lives as long as its advertisement, which the next load destroys.
void ManagerAds::RegisterEventHandlers(engine::AppOpenAd& ad) {
    engine::Ref<ManagerAds> self = this;
    Hook(ad.paid, self, [](ManagerAds&, const engine::AdValue& v) {
        Log::Debug("App open ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    Hook(ad.impressionRecorded, self, [](ManagerAds&) { Log::Debug("App open ad recorded an impression."); });
    Hook(ad.clicked, self, [](ManagerAds&) { Log::Debug("App open ad was clicked."); });
    Hook(ad.fullScreenOpened, self, [](ManagerAds&) { Log::Debug("App open ad full screen content opened."); });
    Hook(ad.fullScreenClosed, self, [](ManagerAds& a) { a.AppOpenClosed(); });
    // The retry rule with countLoadOpenAds comes with the loading and retries of each kind.
    Hook(ad.fullScreenFailed, self, [](ManagerAds&, const std::string& e) {
        Log::Error("App open ad failed to open full screen content with error : " + e);
    });
}

void ManagerAds::AppOpenClosed() {
    Log::Debug("App open ad full screen content closed.");
    LoadAppOpenAd();
    if (canShowAds) Mediation().DisplayBanner();
    // A copy: a handler may add another, which first runs at the next close.
    auto handlers = closeOpenAds;
    for (auto& h : handlers)
        if (h) h();
}

void ManagerAds::OnAppStateChanged(engine::AppState state) {
    Log::Debug(std::string("App State changed to : ") + engine::AppStateName(state));
    if (state == engine::AppState::Foreground) ShowAppOpenAd();
}

void ManagerAds::InterstitialClosed() {
    engine::Time::SetTimeScale(1);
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
    receivedRewardComplete = true;
    if (auto callback = std::move(OnCompleteRewardMethod)) {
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

// The revenue reports to attribution and analytics come with those services.
void ManagerAds::ImpressionDataReadyEvent(const engine::ImpressionData& impression) {
    Log::Debug("ImpressionDataReadyEvent impressionData = " + impression.Text());
}

// Until the analytics service lands the event goes to the services' call record.
void ManagerAds::LogAnalyticsEvent(const std::string& name) {
    engine::PhoneServices::Current().Record().Add("analytics.logEvent", {name});
}

}  // namespace game
