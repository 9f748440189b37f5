#pragma once
// The simulated analytics SDK: its dependency check, collection switch, logged events, and its
// remote configuration (fetch, activate, values and the last fetch's information).
#include <atomic>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class PhoneServices;

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

enum class TaskState { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string fetchTime;
    std::string throttledEndTime;
};

// One remote value as stored; LongValue throws std::invalid_argument for anything but an integer.
struct ConfigValue {
    nlohmann::json value;
    long long LongValue() const;
    std::string Text() const { return value.is_string() ? value.get<std::string>() : value.dump(); }
};

class AnalyticsSdk {
public:
    explicit AnalyticsSdk(PhoneServices& services) : services_(services) {}
    // "remoteConfig": {"server": {...}, "active": {...}}: the server's values and those active
    // on a phone that kept none from an earlier run. Activated values are kept by the phone.
    void ReadSettings(const nlohmann::json& settings);

    // The answer may come from another thread on a phone; here it comes from the pump.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer);
    void SetCollectionEnabled(bool on);
    bool CollectionEnabled() const { return collection_.load(); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    void Fetch(double cacheExpirySeconds, std::function<void(TaskState)> answer);
    void Activate(std::function<void()> answer);
    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return info_; }
    // The values an earlier run activated, as the phone kept them.
    void RestoreActive(const nlohmann::json& active) { active_ = active; }

private:
    PhoneServices& services_;
    std::atomic<bool> collection_{false};
    nlohmann::json server_ = nlohmann::json::object();
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    ConfigInfo info_;
};

}  // namespace engine
