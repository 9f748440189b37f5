#pragma once
// A small logger of named analytics events, kept in a static field; scene data binds its one
// operation.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class AnalyticsLog : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AnalyticsLog>& t);

    static inline engine::Ref<AnalyticsLog> ins;

    void OnCreate() override { ins = this; }
    // The event named `content`, with no parameters; then `content` on the debug log.
    void LogEvent(const std::string& content);
};

}  // namespace game
