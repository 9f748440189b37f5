#pragma once
// Scripted answers of the simulated phone SDKs: per operation, first in first out, with a
// default once the queue runs dry; and the record of every call an SDK received.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct ServiceOutcome {
    enum class Kind { Success, Failure, NoAnswer, Dismissed };
    Kind kind = Kind::NoAnswer;
    std::string error;  // the failure's text
    float delay = 0;    // real seconds before the answer; 0 means the next service pump

    // The whole entry: an SDK's own extra keys; an empty object when none were given.
    const nlohmann::json& Data() const;

    static ServiceOutcome Success(float delay = 0) { return Make(Kind::Success, {}, delay); }
    static ServiceOutcome Failure(std::string error, float delay = 0) { return Make(Kind::Failure, std::move(error), delay); }
    static ServiceOutcome NoAnswer() { return {}; }
    // A full-screen advertisement that the viewer closes before it finishes.
    static ServiceOutcome Dismissed(float delay = 0) { return Make(Kind::Dismissed, {}, delay); }
    // The same outcome carrying an SDK's extra keys.
    ServiceOutcome With(nlohmann::json extra) const;

    // {"result": "success" | "failure" | "none" | "dismissed", "error": "...", "delay": 0.5, ...};
    // an SDK reads its own further keys from `data`.
    static ServiceOutcome FromJson(const nlohmann::json& j);

private:
    static ServiceOutcome Make(Kind kind, std::string error, float delay) {
        ServiceOutcome o;
        o.kind = kind;
        o.error = std::move(error);
        o.delay = delay;
        return o;
    }

    // Shared by copies: an outcome's entry is never changed once made.
    std::shared_ptr<const nlohmann::json> data_;
};

class ServiceScript {
public:
    void Push(std::string_view operation, ServiceOutcome outcome);
    void SetDefault(std::string_view operation, ServiceOutcome outcome);
    // The next scripted outcome of `operation`, else its default, else no answer.
    ServiceOutcome Next(std::string_view operation);
    // {"defaults": {op: outcome}, "outcomes": {op: [outcome, ...]}}
    void Load(const nlohmann::json& j);
    void Clear();

private:
    std::map<std::string, std::deque<ServiceOutcome>, std::less<>> queued_;
    std::map<std::string, ServiceOutcome, std::less<>> defaults_;
};

struct ServiceCall {
    std::string operation;  // "mediation.rewarded.show", ...
    std::vector<std::string> args;

    std::string Text() const;  // "operation(a, b)"
};

class ServiceRecord {
public:
    void Add(std::string operation, std::vector<std::string> args = {});
    const std::vector<ServiceCall>& Calls() const { return calls_; }
    int Count(std::string_view operation) const;
    // Every call as Text(), one per line.
    std::string Dump() const;
    void Clear() { calls_.clear(); }
    // Told of every call as it is recorded, on the caller's thread. One listener; empty clears it.
    void SetListener(std::function<void(const ServiceCall&)> listener) { listener_ = std::move(listener); }

private:
    std::vector<ServiceCall> calls_;
    std::function<void(const ServiceCall&)> listener_;
};

}  // namespace engine
