#pragma once
// The engine's own simulated remote-configuration service: a fetch with user and application
// attributes, completion notifications that say where the answer came from, and the
// application configuration's values.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceEvent.h"

namespace engine {

class PhoneServices;

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    std::string status;  // "success" or the failure's text
};

class RemoteConfigService {
public:
    explicit RemoteConfigService(PhoneServices& services) : services_(services) {}

    // Answers from "remoteconfig.fetch": success with "origin" ("remote", "cached", "default")
    // and "values"; a failure answers from the defaults.
    void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);
    ServiceEvent<const ConfigResponse&> fetchCompleted;

    // The application configuration's string, or `fallback` when it has none.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

private:
    PhoneServices& services_;
    nlohmann::json appConfig_ = nlohmann::json::object();
};

}  // namespace engine
