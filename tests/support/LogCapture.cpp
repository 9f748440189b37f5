/*
 * Registers a sink with the engine's log and keeps a copy of each line that arrives, so tests can
 * ask afterwards what was written. Failure lines are also copied to a second list, which Clear
 * leaves alone, and FailureProblems matches that list against the fragments given to
 * ExpectFailure. One mutex guards the lists, so queries and incoming lines may come from different
 * threads.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the destructor must remove it before the
    // members go.
    sinkId_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        if (line.failure) failures_.push_back(line.text);
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveSink(sinkId_); }

std::vector<engine::LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock here: Count locks the mutex, and a std::mutex must not be locked twice by one
// thread.
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::HasErrors() const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.level != engine::LogLevel::Error) continue;
        const std::string_view text = line.text;
        if (text.starts_with("CMP: START") || text.starts_with("CMPString: ")) continue;
        // A declaration excuses caught failures only; a plain error line with the same text still
        // counts.
        if (line.failure && Declared(text)) continue;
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

bool LogCapture::Declared(std::string_view failure) const {
    for (const std::string& e : expected_)
        if (failure.find(e) != std::string_view::npos) return true;
    return false;
}

void LogCapture::ExpectFailure(std::string_view fragment) {
    std::lock_guard lock(mutex_);
    expected_.emplace_back(fragment);
}

std::string LogCapture::FailureProblems() const {
    std::lock_guard lock(mutex_);
    std::string problems;
    std::vector<bool> seen(expected_.size(), false);
    for (const std::string& failure : failures_) {
        bool declared = false;
        // No early exit: one failure can satisfy several declarations, as "a b" does for both "a"
        // and "b", and one declaration covers repeated failures.
        for (size_t i = 0; i < expected_.size(); ++i) {
            if (failure.find(expected_[i]) == std::string::npos) continue;
            seen[i] = true;
            declared = true;
        }
        if (!declared) problems += "caught failure the test did not declare: " + failure + '\n';
    }
    for (size_t i = 0; i < expected_.size(); ++i)
        if (!seen[i]) problems += "declared failure that never came: " + expected_[i] + '\n';
    return problems;
}

std::string LogCapture::Dump() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (auto& l : lines_) {
        out += engine::Log::KindName(l);
        out += ": ";
        out += l.text;
        out += '\n';
    }
    return out;
}

}  // namespace testing_support
