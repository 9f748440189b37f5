#pragma once
// One entry of a content binding list, shared by every event kind: {"target", "method", optional
// "arg"}. For the event readers' sources only: it holds JSON, which game headers must not pull in.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/LoadContext.h"
#include "platform/TypeRegistry.h"

namespace engine {

struct BindingEntry {
    std::string target;
    std::string method;
    nlohmann::json arg;
};

BindingEntry ReadBindingEntry(const nlohmann::json& e, LoadContext& ctx);
// The fixed argument of a binding to a method that takes `kind`.
Arg ReadBindingArg(const nlohmann::json& j, ArgKind kind, const std::string& method, LoadContext& ctx);

}  // namespace engine
