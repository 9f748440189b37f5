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
    // "CMPString: "), which the game writes at error level on purpose.
    bool HasErrors() const;
    void Clear();
    std::string Dump() const;

private:
    int sinkId_ = 0;
    mutable std::mutex mutex_;
    std::vector<engine::LogLine> lines_;
};

}  // namespace testing_support
