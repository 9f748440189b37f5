/*
 * Hands each log line to the registered sinks in the order they were added, on the thread that
 * wrote it. One mutex covers the sink list, the id counter and the sink calls themselves. So lines
 * from different threads never interleave, and once RemoveSink returns the sink is neither running
 * nor called again.
 */
#include "platform/Log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Built on first use, as is the list below, so static initialisers elsewhere can already log.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextSinkId = 1;

}  // namespace

namespace {

void WriteLine(LogLevel level, std::string_view text, bool failure) {
    std::lock_guard lock(LogMutex());
    if (Sinks().empty()) return;
    LogLine line{level, std::string(text), failure};
    for (auto& entry : Sinks()) entry.sink(line);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) { WriteLine(level, text, false); }

void Log::Failure(std::string_view text, LogLevel level) { WriteLine(level, text, true); }

int Log::AddSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(LogMutex());
    std::erase_if(Sinks(), [id](const SinkEntry& e) { return e.id == id; });
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Timing: return "timing";
        case LogLevel::Trace: return "trace";
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

const char* Log::KindName(const LogLine& line) { return line.failure ? "failure" : LevelName(line.level); }

}  // namespace engine
