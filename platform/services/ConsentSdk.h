#pragma once
// The simulated consent-management SDK that comes with the mobile-ads SDK: the consent
// information request, its form, whether advertisements may be requested, and the
// additional-consent string it keeps in the platform's preferences.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class PhoneServices;

class ConsentSdk {
public:
    static constexpr const char* kAdditionalConsentKey = "IABTCF_AddtlConsent";

    explicit ConsentSdk(PhoneServices& services) : services_(services) {}
    // "consent": {"stored": "...", "formRequired": true, "canRequestAds": true, "answer": "..."}
    void ReadSettings(const nlohmann::json& settings);

    // Clears the consent it stored: the additional-consent string goes.
    void Reset();
    // Answers with an empty error on success.
    void RequestInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(const std::string& error)> answer);
    // With a form required, answers when the viewer dismisses it (a scripted form may never be
    // dismissed); without one, on the next pump. An empty error means no form error.
    void LoadAndShowFormIfRequired(std::function<void(const std::string& formError)> answer);
    bool CanRequestAds() const { return canRequestAds_; }
    bool FormShowing() const { return formShowing_; }

private:
    void Store(const std::string& value);

    PhoneServices& services_;
    bool formRequired_ = true;
    bool canRequestAds_ = true;
    bool formShowing_ = false;
    std::string answer_;  // what a dismissed form stores
};

}  // namespace engine
