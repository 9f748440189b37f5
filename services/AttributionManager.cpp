/*
 * Gathers the token and a set of static callbacks into one configuration, hands it to the
 * attribution SDK and turns its answers into labelled debug lines. Event and session answers share
 * the Report template, which picks fields at compile time by what the answer type declares.
 * Attribution changes and deferred links have their own shapes and are written out separately.
 */
#include "services/AttributionManager.h"

#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/PhoneServices.h"

namespace game {

using engine::Log;

namespace {
// An empty optional writes nothing, so a missing adid leaves no "Adid: " line at all instead of a
// blank one.
void Line(const char* label, const std::optional<std::string>& value) {
    if (value) Log::Debug(label + *value);
}
// This overload is picked by the optional's type; dump() without arguments puts the JSON on a
// single line.
void Line(const char* label, const std::optional<nlohmann::json>& value) {
    if (value) Log::Debug(label + value->dump());
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The session and event answers share their fields; events add their token and callback id,
// failures whether the SDK will retry.
template <class Answer>
void Report(const char* title, const Answer& a) {
    Log::Debug(title);
    Line("Message: ", a.message);
    Line("Timestamp: ", a.timestamp);
    Line("Adid: ", a.adid);
    // Session answers have no eventToken, so this block is discarded for them at compile time. The
    // test covers both lines: a type that declares eventToken must declare callbackId too.
    if constexpr (requires { a.eventToken; }) {
        Line("EventToken: ", a.eventToken);
        Line("CallbackId: ", a.callbackId);
    }
    Line("JsonResponse: ", a.jsonResponse);
    // willRetry is a plain bool, not an optional, so each failure report carries this line.
    if constexpr (requires { a.willRetry; }) Log::Debug(std::string("WillRetry: ") + TrueFalse(a.willRetry));
}
}  // namespace

void AttributionManager::Describe(engine::TypeBuilder<AttributionManager>& t) {
    t.Field("appToken", &AttributionManager::appToken);
}

// Runs while the component is being constructed, as the default initializer of appToken. With no
// current engine there are no services to ask, so the token starts empty.
std::string AttributionManager::ServiceKey(const char* name) {
    if (!engine::Engine::HasCurrent()) return {};
    return engine::PhoneServices::Current().Setting(name);
}

// The handlers are static: none touches this component, so one that comes after the scene is
// gone is harmless.
void AttributionManager::OnStart() {
    engine::AttributionConfig config;
    // The field is read only now, so a token assigned after construction but before OnStart
    // replaces the default from the settings.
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
    Report("Event tracked successfully!", e);
}
void AttributionManager::EventFailureCallback(const engine::AttributionEventFailure& e) {
    Report("Event tracking failed!", e);
}
void AttributionManager::SessionSuccessCallback(const engine::AttributionSessionSuccess& s) {
    Report("Session tracked successfully!", s);
}
void AttributionManager::SessionFailureCallback(const engine::AttributionSessionFailure& s) {
    Report("Session tracking failed!", s);
}

// The link is only reported, never opened.
void AttributionManager::DeferredDeeplinkCallback(const std::optional<std::string>& deeplink) {
    Log::Debug("Deferred deeplink reported!");
    // Unlike Line, this logs an absent value too, so a callback without a link can be told apart
    // from no callback.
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
