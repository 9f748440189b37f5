/*
 * Start-up takes a scripted outcome and answers through the pump; if it did not fail, that answer
 * then posts the hide notifications read from the settings.
 */
#include "platform/services/SocialSdk.h"

#include "platform/services/PhoneServices.h"

namespace engine {

void SocialSdk::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("social");
    if (it == settings.end() || !it->is_object()) return;
    if (auto h = it->find("hides"); h != it->end() && h->is_array()) hides_ = *h;
}

void SocialSdk::Init(std::function<void()> initCallback, std::function<void(bool)> onHide) {
    services_.Record().Add("social.init");
    ServiceOutcome o = services_.Script().Next("social.init");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    const bool ok = o.kind != ServiceOutcome::Kind::Failure;
    services_.Post(o.delay, [this, ok, initCallback = std::move(initCallback), onHide] {
        // Set before the callback so that it can check IsInitialized(); a failure calls back too,
        // with false.
        initialized_ = ok;
        if (initCallback) initCallback();
        if (!ok) return;
        for (const auto& h : hides_) {
            const bool shown = h.value("shown", true);
            // Delays count from the start-up answer, not from one another: 2 and 5 fall due two
            // and five seconds after it.
            services_.Post(h.value("delay", 0.0f), [onHide, shown] {
                if (onHide) onHide(shown);
            });
        }
    });
}

void SocialSdk::ActivateApp() { services_.Record().Add("social.activateApp"); }

}  // namespace engine
