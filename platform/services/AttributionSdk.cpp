/*
 * Simulates an attribution service whose reports are all arranged by a single Start call. Start
 * keeps a copy of the configuration, draws four scripted outcomes in a fixed order and posts a
 * task for each one that is to be reported; the tasks build their structures from the outcome's
 * JSON and hand them to the configured handlers. Ad-revenue records take a separate path and go
 * straight to the service record.
 */
#include "platform/services/AttributionSdk.h"

#include <sstream>

#include "platform/services/PhoneServices.h"

namespace engine {

namespace {
// A missing key and an explicit null both become nullopt, so handlers see no difference between
// them. Other non-string values are given as JSON text: the number 12 becomes "12".
std::optional<std::string> Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}
// Follows the same rule for missing and null, but keeps the value as JSON so that nested data
// survives.
std::optional<nlohmann::json> JsonField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return *it;
}
}  // namespace

void AttributionSdk::Start(const AttributionConfig& config) {
    services_.Record().Add("attribution.start",
                           {config.appToken, config.environment == AttributionEnvironment::Production ? "production"
                                                                                                      : "sandbox"});
    // Must be stored before anything is posted: the tasks read config_ when they run, not when
    // they are queued. A second Start before then sends waiting reports to the new handlers, which
    // is also why each task tests its handler again.
    config_ = config;
    started_ = true;
    if (config_.logDelegate && config_.logLevel == AttributionLogLevel::Verbose)
        services_.Post(0, [this] {
            if (config_.logDelegate) config_.logDelegate("[Attribution]: SDK started (simulated)");
        });

    auto& script = services_.Script();
    ServiceOutcome session = script.Next("attribution.session");
    if (session.kind != ServiceOutcome::Kind::NoAnswer)
        services_.Post(session.delay, [this, session] {
            // The outcome is captured by value, so this reference stays valid for the whole task.
            const nlohmann::json& d = session.Data();
            if (session.kind == ServiceOutcome::Kind::Failure) {
                AttributionSessionFailure f;
                // The outcome's own error text wins over the "message" field, which serves when
                // the error is empty.
                f.message = session.error.empty() ? Field(d, "message") : session.error;
                f.timestamp = Field(d, "timestamp");
                f.adid = Field(d, "adid");
                f.jsonResponse = JsonField(d, "jsonResponse");
                f.willRetry = d.value("willRetry", false);
                if (config_.sessionFailure) config_.sessionFailure(f);
                return;
            }
            AttributionSessionSuccess s;
            s.message = Field(d, "message");
            s.timestamp = Field(d, "timestamp");
            s.adid = Field(d, "adid");
            s.jsonResponse = JsonField(d, "jsonResponse");
            if (config_.sessionSuccess) config_.sessionSuccess(s);
        });
    // Drawn whether or not the session succeeded, with its own delay, so an event report does not
    // depend on the session's.
    ServiceOutcome event = script.Next("attribution.event");
    if (event.kind != ServiceOutcome::Kind::NoAnswer)
        services_.Post(event.delay, [this, event] {
            const nlohmann::json& d = event.Data();
            // The failure type derives from the success type, so one object serves both handlers;
            // the success handler receives it as its base and does not see willRetry.
            AttributionEventFailure e;
            e.message = event.kind == ServiceOutcome::Kind::Failure && !event.error.empty() ? event.error
                                                                                             : Field(d, "message");
            e.timestamp = Field(d, "timestamp");
            e.adid = Field(d, "adid");
            e.eventToken = Field(d, "eventToken");
            e.callbackId = Field(d, "callbackId");
            e.jsonResponse = JsonField(d, "jsonResponse");
            e.willRetry = d.value("willRetry", false);
            if (event.kind == ServiceOutcome::Kind::Failure) {
                if (config_.eventFailure) config_.eventFailure(e);
            } else if (config_.eventSuccess) {
                config_.eventSuccess(e);
            }
        });
    ServiceOutcome attribution = script.Next("attribution.attribution");
    // Unlike the session and the event, the attribution and the deep link are reported on Success
    // only, since the configuration has no failure handler for them.
    if (attribution.kind == ServiceOutcome::Kind::Success)
        services_.Post(attribution.delay, [this, attribution] {
            const nlohmann::json& d = attribution.Data();
            // Filled by position, and every member has the same type, so the order must match the
            // declaration of AttributionInfo; the compiler would not notice two swapped fields.
            AttributionInfo a{Field(d, "trackerName"), Field(d, "trackerToken"), Field(d, "network"),
                              Field(d, "campaign"),    Field(d, "adgroup"),      Field(d, "creative"),
                              Field(d, "clickLabel"),  Field(d, "adid")};
            if (config_.attributionChanged) config_.attributionChanged(a);
        });
    ServiceOutcome deeplink = script.Next("attribution.deeplink");
    if (deeplink.kind == ServiceOutcome::Kind::Success)
        services_.Post(deeplink.delay, [this, deeplink] {
            // Without a "url" the handler is still called, with nullopt.
            if (config_.deferredDeeplink) config_.deferredDeeplink(Field(deeplink.Data(), "url"));
        });
}

void AttributionSdk::TrackAdRevenue(const AdRevenueRecord& r) {
    std::ostringstream revenue;
    // The default of six significant digits would round small revenues: 0.0123456789 would be
    // recorded as 0.0123457.
    revenue.precision(17);
    revenue << r.revenue;
    services_.Record().Add("attribution.adRevenue",
                           {r.source, revenue.str(), r.currency, r.network, r.unit, r.placement});
}

}  // namespace engine
