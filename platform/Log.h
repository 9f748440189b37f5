#pragma once
// The engine's log: timing, trace, debug, warning and error lines sent to every registered sink.
// Thread-safe, because an SDK continuation may write from another thread. Timing lines carry
// wall-clock measurements, which differ from run to run, so a story log leaves them out; trace
// lines are the ones written every frame, kept below the story's debug lines.
// A caught failure (a callback that threw, a missing reference, a by-name call that found
// nothing) is an error line marked as such, so runs and tests can tell it from the error lines
// the game writes on purpose.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Timing = -2, Trace = -1, Debug = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
    bool failure = false;  // caught at the failure boundary
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Timing(std::string_view text) { Write(LogLevel::Timing, text); }
    static void Trace(std::string_view text) { Write(LogLevel::Trace, text); }
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // A caught failure: a line with `failure` set, at error level unless a by-name call that
    // found nothing has always been a warning.
    static void Failure(std::string_view text, LogLevel level = LogLevel::Error);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks run under the log's lock: they must not log.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
    // "failure" for a caught failure, else the level's name.
    static const char* KindName(const LogLine& line);
};

}  // namespace engine
