/*
 * Holds the scripted answers that SDK calls consume, and a log of those calls. Load() turns JSON
 * into outcomes and files them per operation as queued entries or defaults; Next() drains the
 * queue first, then repeats the default. Loading adds to what is there, so a fresh start needs
 * Clear() first.
 */
#include "platform/services/ServiceScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

const nlohmann::json& ServiceOutcome::Data() const {
    // Static, so the returned reference stays valid when the outcome carries no entry.
    static const nlohmann::json empty = nlohmann::json::object();
    return data_ ? *data_ : empty;
}

ServiceOutcome ServiceOutcome::With(nlohmann::json extra) const {
    ServiceOutcome o = *this;
    // Points this copy at a new entry, so outcomes sharing the old one keep it. The extra keys
    // replace the earlier entry and are not merged with it.
    o.data_ = std::make_shared<const nlohmann::json>(std::move(extra));
    return o;
}

ServiceOutcome ServiceOutcome::FromJson(const nlohmann::json& j) {
    ServiceOutcome o;
    const std::string result = j.value("result", "none");
    // A missing or unknown result means no answer: {"delay": 2} leaves the caller waiting.
    if (result == "success") o.kind = Kind::Success;
    else if (result == "failure") o.kind = Kind::Failure;
    else if (result == "dismissed") o.kind = Kind::Dismissed;
    else o.kind = Kind::NoAnswer;
    o.error = j.value("error", "");
    o.delay = j.value("delay", 0.0f);
    if (j.is_object()) o.data_ = std::make_shared<const nlohmann::json>(j);
    return o;
}

void ServiceScript::Push(std::string_view operation, ServiceOutcome outcome) {
    auto it = queued_.find(operation);
    if (it == queued_.end()) it = queued_.emplace(std::string(operation), std::deque<ServiceOutcome>{}).first;
    it->second.push_back(std::move(outcome));
}

void ServiceScript::SetDefault(std::string_view operation, ServiceOutcome outcome) {
    defaults_.insert_or_assign(std::string(operation), std::move(outcome));
}

ServiceOutcome ServiceScript::Next(std::string_view operation) {
    // A drained queue stays in the map, so emptiness is tested too. With failure and success
    // queued and a dismissed default, calls get failure, success, then dismissed each time after.
    if (auto it = queued_.find(operation); it != queued_.end() && !it->second.empty()) {
        ServiceOutcome o = std::move(it->second.front());
        it->second.pop_front();
        return o;
    }
    if (auto it = defaults_.find(operation); it != defaults_.end()) return it->second;
    return ServiceOutcome::NoAnswer();
}

void ServiceScript::Load(const nlohmann::json& j) {
    if (auto d = j.find("defaults"); d != j.end())
        for (auto& [op, o] : d->items()) SetDefault(op, ServiceOutcome::FromJson(o));
    if (auto q = j.find("outcomes"); q != j.end())
        for (auto& [op, list] : q->items())
            for (auto& o : list) Push(op, ServiceOutcome::FromJson(o));
}

void ServiceScript::Clear() {
    queued_.clear();
    defaults_.clear();
}

std::string ServiceCall::Text() const {
    std::string out = operation + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
    return out + ")";
}

void ServiceRecord::Add(std::string operation, std::vector<std::string> args) {
    calls_.push_back({std::move(operation), std::move(args)});
    // Stored first, so a listener that calls Count() finds this call included.
    if (listener_) listener_(calls_.back());
}

int ServiceRecord::Count(std::string_view operation) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const ServiceCall& c) { return c.operation == operation; }));
}

std::string ServiceRecord::Dump() const {
    std::string out;
    for (auto& c : calls_) out += c.Text() + "\n";
    return out;
}

}  // namespace engine
