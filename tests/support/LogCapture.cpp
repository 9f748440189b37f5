/*
 * Registers a sink with the engine's log and keeps a copy of each line in arrival order. The sink
 * and the readers take the same mutex, so lines may arrive from another thread while a test reads.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay at one address and remove the sink before it
    // dies.
    sinkId_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(sinkId_); }

std::vector<engine::LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock here: Count does, and a std::mutex must not be locked twice by one thread.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::HasErrors() const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.level != engine::LogLevel::Error) continue;
        const std::string_view text = line.text;
        if (text.starts_with("CMP: START") || text.starts_with("CMPString: ")) continue;
        return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view fragment, engine::LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (auto& l : lines_) {
        out += engine::Log::LevelName(l.level);
        out += ": ";
        out += l.text;
        out += '\n';
    }
    return out;
}

}  // namespace testing_support
