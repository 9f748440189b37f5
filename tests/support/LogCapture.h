#pragma once
// Collects the log lines written while it lives, for assertions.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogLine> Lines() const;
    // True when some line contains `fragment`, at `level` or any level when omitted.
    bool Contains(std::string_view fragment) const;
    bool Contains(std::string_view fragment, engine::LogLevel level) const;
    int Count(std::string_view fragment) const;
    // An error line other than the advertising facade's consent progress lines ("CMP: START",
    // "CMPString: "), which the game writes at error level on purpose, and the caught failures
    // the test declared.
    bool HasErrors() const;
    void Clear();
    std::string Dump() const;

    // A caught failure the test provokes on purpose: `fragment` is part of its line. Declared
    // before or after it comes; Clear keeps the failures seen so far.
    void ExpectFailure(std::string_view fragment);
    // What is wrong with the caught failures: one the test did not declare, or a declared one
    // that never came. Empty when all is well.
    std::string FailureProblems() const;

private:
    bool Declared(std::string_view failure) const;  // under the lock

    int sinkId_ = 0;
    mutable std::mutex mutex_;
    std::vector<engine::LogLine> lines_;
    std::vector<std::string> failures_;  // every caught failure's text, whatever Clear did
    std::vector<std::string> expected_;
};

}  // namespace testing_support
