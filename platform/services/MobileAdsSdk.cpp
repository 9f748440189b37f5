/*
 * Start-up, loading and showing are recorded first, then take a scripted outcome, and any answer
 * is posted to the service pump. A successful load builds the advertisement at delivery time and
 * gives it a weak reference to itself, which showing needs in order to queue its events. An
 * advertisement can be shown once, and later attempts are refused through its failure event.
 */
#include "platform/services/MobileAdsSdk.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

#include "platform/FieldTraits.h"

#include "platform/services/PhoneServices.h"

namespace engine {

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

void AppOpenAd::Show() {
    services_.Record().Add("mobileads.appopen.show", {unitId_});
    // Queued events hold a weak reference, so an advertisement released before the pump reaches
    // them raises nothing.
    std::weak_ptr<AppOpenAd> weak = self_;
    if (!CanShowAd()) {
        // A refusal returns before the script is consulted, so it uses up no scripted outcome.
        services_.Post(0, [weak] {
            if (auto ad = weak.lock()) ad->fullScreenFailed.Raise("app open ad cannot be shown");
        });
        return;
    }
    // Marked before the outcome is known: a show that fails or gets no answer still uses up the
    // advertisement.
    shown_ = true;
    ServiceOutcome o = services_.Script().Next("mobileads.appopen.show");
    if (o.kind == ServiceOutcome::Kind::Success || o.kind == ServiceOutcome::Kind::Dismissed)
        services_.Post(o.delay, [weak] {
            // This strong reference keeps the advertisement alive through all four events, even if
            // a handler drops the last outside one.
            auto ad = weak.lock();
            if (!ad) return;
            ad->fullScreenOpened.Raise();
            ad->impressionRecorded.Raise();
            ad->paid.Raise(ad->value);
            ad->fullScreenClosed.Raise();
        });
    else if (o.kind == ServiceOutcome::Kind::Failure)
        services_.Post(o.delay, [weak, error = o.error] {
            if (auto ad = weak.lock()) ad->fullScreenFailed.Raise(error);
        });
}

void AppOpenAd::Destroy() {
    services_.Record().Add("mobileads.appopen.destroy", {unitId_});
    // Blocks later shows; events already queued by an earlier Show() still arrive while the
    // advertisement is held.
    destroyed_ = true;
}

void MobileAdsSdk::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("appOpenPaid");
    if (it == settings.end() || !it->is_object()) return;
    // A number beyond the long long range (1e19) would be an undefined cast: refused as bad content.
    const nlohmann::json micros = it->value("valueMicros", nlohmann::json(0));
    std::optional<long long> value = IntegerIn(micros, std::numeric_limits<long long>::min(),
                                               std::numeric_limits<long long>::max());
    if (!value)
        throw ContentError(std::string(PhoneServices::kSettingsFile) +
                           ": \"appOpenPaid.valueMicros\" must be a whole number of micros, found " + micros.dump());
    // Assigned after the check, so a refused number leaves both paid fields untouched.
    paidValue.valueMicros = *value;
    paidValue.currencyCode = it->value("currencyCode", "");
}

void MobileAdsSdk::SetOption(const std::string& name, bool on) {
    services_.Record().Add("mobileads.option", {name, on ? "true" : "false"});
}

void MobileAdsSdk::Initialize(std::function<void()> completed) {
    services_.Record().Add("mobileads.init");
    ServiceOutcome o = services_.Script().Next("mobileads.init");
    // With no answer the callback is dropped; a scripted failure still reaches it.
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    // The platform reports its start-up as complete whatever the adapters say.
    services_.Post(o.delay, [completed = std::move(completed)] {
        if (completed) completed();
    });
}

void MobileAdsSdk::LoadAppOpen(const std::string& unitId, LoadAnswer answer) {
    services_.Record().Add("mobileads.appopen.load", {unitId});
    ServiceOutcome o = services_.Script().Next("mobileads.appopen.load");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    services_.Post(o.delay, [this, unitId, o, answer = std::move(answer)] {
        if (!answer) return;
        if (o.kind == ServiceOutcome::Kind::Failure) {
            answer(nullptr, o.error);
            return;
        }
        // A load that answers with neither an advertisement nor an error.
        if (o.Data().value("noAd", false)) {
            answer(nullptr, "");
            return;
        }
        auto ad = std::make_shared<AppOpenAd>(services_, unitId, "simulated response for " + unitId);
        // No shared_ptr owns the object during its constructor, so the link is set here. Without
        // it Show() would lock an empty reference and lose its events.
        ad->self_ = ad;
        // Copied at delivery, so settings reloaded while the load was pending apply to this
        // advertisement.
        ad->value = paidValue;
        answer(ad, "");
    });
}

void MobileAdsSdk::NotifyAppState(AppState state) {
    services_.Record().Add("mobileads.appState", {AppStateName(state)});
    // The state is captured by value: a background and a foreground posted before one pump arrive
    // as two events, in that order.
    services_.Post(0, [this, state] { appStateChanged.Raise(state); });
}

}  // namespace engine
