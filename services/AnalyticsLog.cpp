/*
 * Gives scene data a method it can bind by name, passing one string to the phone's analytics
 * service with a local trace.
 */
#include "services/AnalyticsLog.h"

#include "platform/Log.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/PhoneServices.h"

namespace game {

void AnalyticsLog::Describe(engine::TypeBuilder<AnalyticsLog>& t) { t.Method("LogEvent", &AnalyticsLog::LogEvent); }

void AnalyticsLog::LogEvent(const std::string& content) {
    engine::PhoneServices::Current().Analytics().LogEvent(content);
    engine::Log::Debug(content);
}

}  // namespace game
