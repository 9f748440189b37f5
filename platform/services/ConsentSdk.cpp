/*
 * Plays the consent flow: an information update sets whether a form is required and whether ads
 * may be requested, and the form then stores the viewer's answer. Both steps take scripted
 * outcomes and answer through posted tasks that change the state before calling back.
 * LoadAndShowFormIfRequired reads formRequired_ at the moment of the call, so it has to follow the
 * update's answer to act on it.
 */
#include "platform/services/ConsentSdk.h"

#include "platform/Application.h"
#include "platform/Prefs.h"
#include "platform/services/AndroidJava.h"
#include "platform/services/PhoneServices.h"

namespace engine {

void ConsentSdk::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("consent");
    if (it == settings.end() || !it->is_object()) return;
    formRequired_ = it->value("formRequired", true);
    canRequestAds_ = it->value("canRequestAds", true);
    answer_ = it->value("answer", "");
    if (auto stored = it->find("stored"); stored != it->end() && stored->is_string())
        services_.Native().SetSharedPref(kAdditionalConsentKey, *stored);
}

// On an iPhone the string lives in the engine's preferences; elsewhere in the platform's own.
void ConsentSdk::Store(const std::string& value) {
    if (Application::Platform() == "iPhone") {
        if (value.empty())
            Prefs::DeleteKey(kAdditionalConsentKey);
        else
            Prefs::SetString(kAdditionalConsentKey, value);
        return;
    }
    if (value.empty())
        services_.Native().DeleteSharedPref(kAdditionalConsentKey);
    else
        services_.Native().SetSharedPref(kAdditionalConsentKey, value);
}

void ConsentSdk::Reset() {
    services_.Record().Add("consent.reset");
    Store("");
}

void ConsentSdk::RequestInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(const std::string&)> answer) {
    services_.Record().Add("consent.infoUpdate", {tagForUnderAgeOfConsent ? "underAge" : "adult"});
    ServiceOutcome o = services_.Script().Next("consent.infoUpdate");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    services_.Post(o.delay, [this, o, answer = std::move(answer)] {
        if (o.kind == ServiceOutcome::Kind::Failure) {
            if (answer) answer(o.error.empty() ? "consent information unavailable" : o.error);
            return;
        }
        // Fields the outcome lacks keep their current values, and the failure branch above changes
        // neither. Both are set before the answer, so the callback can go straight on to the form.
        formRequired_ = o.Data().value("formRequired", formRequired_);
        canRequestAds_ = o.Data().value("canRequestAds", canRequestAds_);
        if (answer) answer("");
    });
}

void ConsentSdk::LoadAndShowFormIfRequired(std::function<void(const std::string&)> answer) {
    // No script entry is drawn on this path, so a scripted form outcome stays available for a
    // later call that does show one.
    if (!formRequired_) {
        services_.Record().Add("consent.form", {"not required"});
        services_.Post(0, [answer = std::move(answer)] {
            if (answer) answer("");
        });
        return;
    }
    services_.Record().Add("consent.form", {"shown"});
    ServiceOutcome o = services_.Script().Next("consent.form");
    // Handled before formShowing_ is set, so a form that fails never counts as showing.
    if (o.kind == ServiceOutcome::Kind::Failure) {
        services_.Post(o.delay, [o, answer = std::move(answer)] {
            if (answer) answer(o.error.empty() ? "consent form failed" : o.error);
        });
        return;
    }
    formShowing_ = true;
    // A form nobody dismisses stays on screen for the rest of the run.
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    // Everything is updated, recorded and stored before the answer, so the callback sees the form
    // gone and the new consent in place. formRequired_ stays as it was: another call shows the
    // form again unless an update or the settings change it.
    services_.Post(o.delay, [this, o, answer = std::move(answer)] {
        formShowing_ = false;
        // The outcome's own "answer" takes precedence over the one from the settings.
        const std::string given = o.Data().value("answer", answer_);
        canRequestAds_ = o.Data().value("canRequestAds", canRequestAds_);
        services_.Record().Add("consent.form.dismissed", {given});
        Store(given);
        if (answer) answer("");
    });
}

}  // namespace engine
