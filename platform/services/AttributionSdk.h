#pragma once
// The simulated install-attribution SDK: started once with a configuration, it reports sessions,
// events, the attribution and a deferred deep link to the handlers set there, and records the
// ad-revenue records it is sent.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class PhoneServices;

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionEventSuccess {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId;
    std::optional<nlohmann::json> jsonResponse;
};
struct AttributionEventFailure : AttributionEventSuccess {
    bool willRetry = false;
};
struct AttributionSessionSuccess {
    std::optional<std::string> message, timestamp, adid;
    std::optional<nlohmann::json> jsonResponse;
};
struct AttributionSessionFailure : AttributionSessionSuccess {
    bool willRetry = false;
};
struct AttributionInfo {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel, adid;
};

struct AdRevenueRecord {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network, unit, placement;
};

struct AttributionConfig {
    // The name of the object that receives native callbacks, when a handler is set without one.
    static constexpr const char* kDefaultReceiver = "Attribution";

    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    std::function<void(const std::string&)> logDelegate;
    std::function<void(const AttributionEventSuccess&)> eventSuccess;
    std::function<void(const AttributionEventFailure&)> eventFailure;
    std::function<void(const AttributionSessionSuccess&)> sessionSuccess;
    std::function<void(const AttributionSessionFailure&)> sessionFailure;
    std::function<void(const std::optional<std::string>&)> deferredDeeplink;
    std::function<void(const AttributionInfo&)> attributionChanged;
    std::string receiver = kDefaultReceiver;
};

class AttributionSdk {
public:
    // The SDK's own names for where an ad-revenue record comes from.
    static constexpr const char* kSourceMediation = "ad_mediation";
    static constexpr const char* kSourceMobileAds = "mobile_ads";

    explicit AttributionSdk(PhoneServices& services) : services_(services) {}

    // Answers from the script: "attribution.session", "attribution.event", "attribution.attribution",
    // "attribution.deeplink"; their entries carry the reported fields.
    void Start(const AttributionConfig& config);
    bool Started() const { return started_; }
    void TrackAdRevenue(const AdRevenueRecord& record);

private:
    PhoneServices& services_;
    AttributionConfig config_;
    bool started_ = false;
};

}  // namespace engine
