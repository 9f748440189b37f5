/*
 * Turns a caught exception into one log line, its text followed by where it happened in brackets.
 * The place is a component's path, an object's path or the caller's own words.
 */
#include "platform/EngineError.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace engine {

EngineError UnknownFailure() { return EngineError("an exception that is not a standard one"); }

void ReportFailure(const Component* where, std::string_view callback, const std::exception& e) {
    // Null still gives a line, so the failure and its callback are logged without a path.
    std::string at = where ? where->DebugPath() : std::string("(destroyed component)");
    Log::Failure(std::string(e.what()) + " [in " + at + " " + std::string(callback) + "]");
}

void ReportFailure(const Object* where, std::string_view callback, const std::exception& e) {
    std::string at = where ? where->Path() : std::string("(destroyed object)");
    Log::Failure(std::string(e.what()) + " [in " + at + " " + std::string(callback) + "]");
}

void ReportFailure(std::string_view where, const std::exception& e) {
    Log::Failure(std::string(e.what()) + " [in " + std::string(where) + "]");
}

}  // namespace engine
