/*
 * Plays an ad-mediation SDK from a script: a call is written to the record, then Init, the loads
 * and the shows ask services_.Script() for an outcome and post the matching events after its
 * delay. A full-screen load's answer sets a ready flag, and a show needs that flag and clears it,
 * so a show works only after a load has been answered. The banner instead has a loaded and a
 * displayed flag, which change independently. The posted lambdas hold this, so the object must
 * still exist when they run.
 */
#include "platform/services/AdMediationSdk.h"

#include <nlohmann/json.hpp>

#include "platform/services/PhoneServices.h"

namespace engine {

namespace {
const char* Flag(bool b) { return b ? "true" : "false"; }
}  // namespace

// Revenue prints with the six decimals of std::to_string, so 0.0125 reads "0.012500".
std::string ImpressionData::Text() const {
    return "network=" + adNetwork + " unit=" + adUnit + " instance=" + instanceName + " placement=" + placement +
           " revenue=" + (revenue ? std::to_string(*revenue) : std::string("none"));
}

// Without an "impression" object nextImpression keeps its values; with one every field is set
// again, and a missing text becomes empty.
void AdMediationSdk::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("impression");
    if (it == settings.end() || !it->is_object()) return;
    nextImpression.adNetwork = it->value("adNetwork", "");
    nextImpression.adUnit = it->value("adUnit", "");
    nextImpression.instanceName = it->value("instanceName", "");
    nextImpression.placement = it->value("placement", "");
    // The type is checked by hand because value() throws on a mismatch: a null or a text here
    // means no revenue, and the reset drops one read earlier.
    if (auto r = it->find("revenue"); r != it->end() && r->is_number())
        nextImpression.revenue = r->get<double>();
    else
        nextImpression.revenue.reset();
    nextImpression.allData = it->dump();
}

void AdMediationSdk::SetClientCallbacks(bool on) { services_.Record().Add("mediation.clientCallbacks", {Flag(on)}); }
void AdMediationSdk::ValidateIntegration() { services_.Record().Add("mediation.validateIntegration"); }
void AdMediationSdk::SetNetworkTracking(bool on) { services_.Record().Add("mediation.networkTracking", {Flag(on)}); }
void AdMediationSdk::OnApplicationPause(bool paused) { services_.Record().Add("mediation.pause", {Flag(paused)}); }

void AdMediationSdk::Init(const std::string& appKey) {
    services_.Record().Add("mediation.init", {appKey});
    ServiceOutcome o = services_.Script().Next("mediation.init");
    // Only Success is answered; after any other outcome initCompleted is not raised, and there is
    // no failure event for it.
    if (o.kind == ServiceOutcome::Kind::Success) services_.Post(o.delay, [this] { initCompleted.Raise(); });
}

void AdMediationSdk::SetConsent(bool consent) {
    services_.Record().Add("mediation.consent", {Flag(consent)});
    consent_ = consent;
}

void AdMediationSdk::LoadBanner(BannerPosition position) {
    services_.Record().Add("mediation.banner.load", {position == BannerPosition::Top ? "Top" : "Bottom"});
    ServiceOutcome o = services_.Script().Next("mediation.banner.load");
    // Dismissed counts as loaded. A failure leaves bannerLoaded_ alone, so a banner loaded earlier
    // stays, and NoAnswer posts nothing.
    if (o.kind == ServiceOutcome::Kind::Success || o.kind == ServiceOutcome::Kind::Dismissed)
        services_.Post(o.delay, [this] {
            // Set before the event, so a handler that asks BannerVisible() already sees the new
            // banner.
            bannerLoaded_ = true;
            banner.loaded.Raise();
        });
    else if (o.kind == ServiceOutcome::Kind::Failure)
        services_.Post(o.delay, [this, error = o.error] { banner.loadFailed.Raise(error); });
}

void AdMediationSdk::DisplayBanner() {
    services_.Record().Add("mediation.banner.display");
    bannerDisplayed_ = true;
}

void AdMediationSdk::HideBanner() {
    services_.Record().Add("mediation.banner.hide");
    bannerDisplayed_ = false;
}

void AdMediationSdk::DestroyBanner() {
    services_.Record().Add("mediation.banner.destroy");
    bannerLoaded_ = false;
    bannerDisplayed_ = false;
}

// The flag and the events are captured by reference and used when the answer runs, so they have to
// be members, as both callers pass, and not locals.
void AdMediationSdk::Load(const char* operation, bool& ready, ServiceEvent<>& readyEvent,
                          ServiceEvent<const std::string&>& failed) {
    services_.Record().Add(operation);
    ServiceOutcome o = services_.Script().Next(operation);
    if (o.kind == ServiceOutcome::Kind::Success || o.kind == ServiceOutcome::Kind::Dismissed)
        services_.Post(o.delay, [&ready, &readyEvent] {
            ready = true;
            readyEvent.Raise();
        });
    else if (o.kind == ServiceOutcome::Kind::Failure)
        services_.Post(o.delay, [&failed, error = o.error] { failed.Raise(error); });
}

void AdMediationSdk::LoadInterstitial() {
    Load("mediation.interstitial.load", interstitialReady_, interstitial.ready, interstitial.loadFailed);
}

void AdMediationSdk::LoadRewarded() {
    Load("mediation.rewarded.load", rewardedReady_, rewarded.ready, rewarded.loadFailed);
}

bool AdMediationSdk::IsInterstitialReady() {
    services_.Record().Add("mediation.interstitial.isReady", {Flag(interstitialReady_)});
    return interstitialReady_;
}

bool AdMediationSdk::IsRewardedAvailable() {
    services_.Record().Add("mediation.rewarded.isAvailable", {Flag(rewardedReady_)});
    return rewardedReady_;
}

// Showing takes the loaded advertisement at once; what the viewer does comes from the script.
void AdMediationSdk::ShowInterstitial() {
    services_.Record().Add("mediation.interstitial.show");
    if (!interstitialReady_) {
        // The refusal goes through Post as well, so showFailed is not raised inside the caller's
        // own call. The script is not asked.
        services_.Post(0, [this] { interstitial.showFailed.Raise("no interstitial loaded"); });
        return;
    }
    // Cleared before the outcome is known: a second show without a new load gets showFailed, and
    // Failure or NoAnswer uses up the advertisement too.
    interstitialReady_ = false;
    ServiceOutcome o = services_.Script().Next("mediation.interstitial.show");
    switch (o.kind) {
    case ServiceOutcome::Kind::Success:
    case ServiceOutcome::Kind::Dismissed:
        services_.Post(o.delay, [this] {
            interstitial.opened.Raise();
            interstitial.showSucceeded.Raise();
            // nextImpression is read when the answer runs, so a change made after the show call
            // still counts.
            impressionData.Raise(nextImpression);
            interstitial.closed.Raise();
        });
        break;
    case ServiceOutcome::Kind::Failure:
        services_.Post(o.delay, [this, error = o.error] { interstitial.showFailed.Raise(error); });
        break;
    case ServiceOutcome::Kind::NoAnswer:
        break;
    }
}

void AdMediationSdk::ShowRewarded() {
    services_.Record().Add("mediation.rewarded.show");
    if (!rewardedReady_) {
        services_.Post(0, [this] { rewarded.showFailed.Raise("no rewarded advertisement loaded"); });
        return;
    }
    rewardedReady_ = false;
    ServiceOutcome o = services_.Script().Next("mediation.rewarded.show");
    switch (o.kind) {
    case ServiceOutcome::Kind::Success:
        services_.Post(o.delay, [this] {
            rewarded.opened.Raise();
            impressionData.Raise(nextImpression);
            // Raised before closed, so a closed handler can already tell whether the reward was
            // earned.
            rewarded.rewarded.Raise();
            rewarded.closed.Raise();
        });
        break;
    case ServiceOutcome::Kind::Dismissed:
        // Closed without the reward: the impression is still reported, but rewarded is not raised.
        services_.Post(o.delay, [this] {
            rewarded.opened.Raise();
            impressionData.Raise(nextImpression);
            rewarded.closed.Raise();
        });
        break;
    case ServiceOutcome::Kind::Failure:
        services_.Post(o.delay, [this, error = o.error] { rewarded.showFailed.Raise(error); });
        break;
    case ServiceOutcome::Kind::NoAnswer:
        break;
    }
}

}  // namespace engine
