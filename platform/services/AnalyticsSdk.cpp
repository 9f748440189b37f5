/*
 * Records analytics calls and answers the asynchronous ones from the script. Remote configuration
 * moves through three JSON objects: a successful Fetch fills fetched_ from the outcome's "values"
 * or from server_, Activate copies fetched_ to active_ and has the phone remember it, and GetValue
 * reads active_ alone. A fetched value is therefore invisible until Activate has been answered. On
 * NoAnswer the caller's callback is never run.
 */
#include "platform/services/AnalyticsSdk.h"

#include <sstream>
#include <stdexcept>

#include "platform/services/PhoneServices.h"
#include "platform/services/PhoneState.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

// Accepts a JSON integer or a text that is one; a JSON 3.0 is a float and throws. Text too large
// for long long makes stoll throw, which is caught and ends in the same invalid_argument.
long long ConfigValue::LongValue() const {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        size_t used = 0;
        try {
            long long v = std::stoll(s, &used);
            // stoll stops at the first character it can't use: "42abc" gives 42 with used 2 of 5,
            // and is refused.
            if (used == s.size()) return v;
        } catch (const std::exception&) {
        }
    }
    throw std::invalid_argument("\"" + Text() + "\" is not an integer");
}

void AnalyticsSdk::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("remoteConfig");
    if (it == settings.end() || !it->is_object()) return;
    if (auto s = it->find("server"); s != it->end() && s->is_object()) server_ = *s;
    // Replaces active_ whole, so RestoreActive has to run after this for the phone's kept values
    // to win.
    if (auto a = it->find("active"); a != it->end() && a->is_object()) active_ = *a;
}

void AnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) {
    services_.Record().Add("analytics.checkDependencies");
    ServiceOutcome o = services_.Script().Next("analytics.checkDependencies");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    // Only Failure reports a missing dependency; Dismissed counts as Available.
    const DependencyStatus status = o.kind == ServiceOutcome::Kind::Failure ? DependencyStatus::UnavailableMissing
                                                                            : DependencyStatus::Available;
    services_.Post(o.delay, [status, answer = std::move(answer)] {
        if (answer) answer(status);
    });
}

void AnalyticsSdk::SetCollectionEnabled(bool on) {
    services_.Record().Add("analytics.collection", {on ? "true" : "false"});
    collection_ = on;
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::vector<std::string> args{name};
    for (const AnalyticsParameter& p : parameters) {
        std::ostringstream v;
        // 17 digits let a double be read back exactly: 0.1 is recorded as 0.10000000000000001,
        // while 5.0 is just 5.
        v.precision(17);
        if (auto* s = std::get_if<std::string>(&p.value))
            v << *s;
        else
            v << std::get<double>(p.value);
        args.push_back(p.name + "=" + v.str());
    }
    services_.Record().Add("analytics.logEvent", std::move(args));
}

// The outcome's "error" names the failure reason ("throttled", "error"); "status": "pending"
// and "task": "completed" | "faulted" | "canceled" reach the other branches.
void AnalyticsSdk::Fetch(double cacheExpirySeconds, std::function<void(TaskState)> answer) {
    // The expiry is only recorded, cut to whole seconds (3600.9 gives "3600"); it does not affect
    // the answer.
    services_.Record().Add("analytics.fetch", {std::to_string(static_cast<long long>(cacheExpirySeconds))});
    ServiceOutcome o = services_.Script().Next("analytics.fetch");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    services_.Post(o.delay, [this, o, answer = std::move(answer)] {
        const bool ok = o.kind != ServiceOutcome::Kind::Failure;
        // The status and the task state below are chosen separately, each defaulting from the
        // outcome's kind. A Success outcome with "status": "failure" stores Failure in info_, yet
        // still answers Completed.
        const std::string status = o.Data().value("status", ok ? "success" : "failure");
        info_.lastFetchStatus = status == "pending"   ? LastFetchStatus::Pending
                                : status == "success" ? LastFetchStatus::Success
                                                      : LastFetchStatus::Failure;
        info_.lastFetchFailureReason = o.error == "throttled" ? FetchFailureReason::Throttled
                                       : o.error == "error"   ? FetchFailureReason::Error
                                                              : FetchFailureReason::Invalid;
        info_.fetchTime = o.Data().value("fetchTime", "simulated fetch time");
        info_.throttledEndTime = o.Data().value("throttledEndTime", "");
        // Pending and Failure keep the values of the last good fetch. server_ is read when the
        // answer runs, not when Fetch is called.
        if (info_.lastFetchStatus == LastFetchStatus::Success) fetched_ = o.Data().value("values", server_);
        const std::string task = o.Data().value("task", ok ? "completed" : "faulted");
        // Runs last, so the callback can read Info() or call Activate and find this fetch's
        // result.
        if (answer)
            answer(task == "canceled" ? TaskState::Canceled
                   : task == "faulted" ? TaskState::Faulted
                                       : TaskState::Completed);
    });
}

void AnalyticsSdk::Activate(std::function<void()> answer) {
    services_.Record().Add("analytics.activate");
    ServiceOutcome o = services_.Script().Next("analytics.activate");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    const bool ok = o.kind != ServiceOutcome::Kind::Failure;
    services_.Post(o.delay, [this, ok, answer = std::move(answer)] {
        // On failure the active values stay, and the callback still runs without being told. On
        // success the copy replaces active_ whole, so a key absent from fetched_ disappears.
        if (ok) {
            active_ = fetched_;
            services_.Remember(PhoneState::kActiveConfig, active_);
        }
        if (answer) answer();
    });
}

ConfigValue AnalyticsSdk::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    // An unknown key reads as the number 0, so LongValue() gives 0 and Text() "0", the same as a
    // stored 0.
    return {it == active_.end() ? nlohmann::json(0) : *it};
}

}  // namespace engine
