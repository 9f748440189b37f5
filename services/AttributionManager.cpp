#include "services/AttributionManager.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/services/PhoneServices.h"

namespace game {

using engine::Log;

namespace {
void Line(const char* label, const std::optional<std::string>& value) {
    if (value) Log::Debug(label + *value);
}
void Line(const char* label, const std::optional<nlohmann::json>& value) {
    if (value) Log::Debug(label + value->dump());
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void AttributionManager::Describe(engine::TypeBuilder<AttributionManager>& t) {
    t.Field("appToken", &AttributionManager::appToken);
}

std::string AttributionManager::ServiceKey(const char* name) {
    if (!engine::Engine::HasCurrent()) return {};
    return engine::PhoneServices::Current().Setting(name);
}

// The handlers are static: none touches this component, so one that comes after the scene is
// gone is harmless.
void AttributionManager::OnStart() {
    engine::AttributionConfig config;
    config.appToken = appToken;
    config.environment = engine::AttributionEnvironment::Production;
    config.logLevel = engine::AttributionLogLevel::Verbose;
    config.logDelegate = [](const std::string& message) { Log::Debug(message); };
    config.eventSuccess = &EventSuccessCallback;
    config.eventFailure = &EventFailureCallback;
    config.sessionSuccess = &SessionSuccessCallback;
    config.sessionFailure = &SessionFailureCallback;
    config.deferredDeeplink = &DeferredDeeplinkCallback;
    config.attributionChanged = &AttributionChangedCallback;
    engine::PhoneServices::Current().Attribution().Start(config);
}

void AttributionManager::EventSuccessCallback(const engine::AttributionEventSuccess& e) {
    Log::Debug("Event tracked successfully!");
    Line("Message: ", e.message);
    Line("Timestamp: ", e.timestamp);
    Line("Adid: ", e.adid);
    Line("EventToken: ", e.eventToken);
    Line("CallbackId: ", e.callbackId);
    Line("JsonResponse: ", e.jsonResponse);
}

void AttributionManager::EventFailureCallback(const engine::AttributionEventFailure& e) {
    Log::Debug("Event tracking failed!");
    Line("Message: ", e.message);
    Line("Timestamp: ", e.timestamp);
    Line("Adid: ", e.adid);
    Line("EventToken: ", e.eventToken);
    Line("CallbackId: ", e.callbackId);
    Line("JsonResponse: ", e.jsonResponse);
    Log::Debug(std::string("WillRetry: ") + TrueFalse(e.willRetry));
}

void AttributionManager::SessionSuccessCallback(const engine::AttributionSessionSuccess& s) {
    Log::Debug("Session tracked successfully!");
    Line("Message: ", s.message);
    Line("Timestamp: ", s.timestamp);
    Line("Adid: ", s.adid);
    Line("JsonResponse: ", s.jsonResponse);
}

void AttributionManager::SessionFailureCallback(const engine::AttributionSessionFailure& s) {
    Log::Debug("Session tracking failed!");
    Line("Message: ", s.message);
    Line("Timestamp: ", s.timestamp);
    Line("Adid: ", s.adid);
    Line("JsonResponse: ", s.jsonResponse);
    Log::Debug(std::string("WillRetry: ") + TrueFalse(s.willRetry));
}

// The link is only reported, never opened.
void AttributionManager::DeferredDeeplinkCallback(const std::optional<std::string>& deeplink) {
    Log::Debug("Deferred deeplink reported!");
    if (deeplink)
        Log::Debug("Deeplink URL: " + *deeplink);
    else
        Log::Debug("Deeplink URL is null!");
}

void AttributionManager::AttributionChangedCallback(const engine::AttributionInfo& a) {
    Log::Debug("Attribution changed!");
    Line("Tracker name: ", a.trackerName);
    Line("Tracker token: ", a.trackerToken);
    Line("Network: ", a.network);
    Line("Campaign: ", a.campaign);
    Line("Adgroup: ", a.adgroup);
    Line("Creative: ", a.creative);
    Line("Click label: ", a.clickLabel);
    Line("ADID: ", a.adid);
}

}  // namespace game
