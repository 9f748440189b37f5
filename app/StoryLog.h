#pragma once
// The parts of the story the engine does not print itself: texts as they appear on the screen,
// calls to the phone services (advertisements, analytics) and preference writes. The runner
// calls it after every frame; it prints only changes: the texts in screen order, then the calls
// and writes of the frame in the order they happened.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"

namespace engine {
class Text;
}

namespace app {

// Calls `fn` for every Text that is on the screen now: active, enabled, not faded out and not empty.
void ForEachVisibleText(const std::function<void(engine::Text&)>& fn);

class StoryLog {
public:
    StoryLog() = default;
    ~StoryLog();
    StoryLog(const StoryLog&) = delete;
    StoryLog& operator=(const StoryLog&) = delete;

    // Call once per boot, with the new engine running: the screen starts empty, and the
    // preferences already in the data folder are printed as kept.
    void Boot();
    void AfterFrame();

private:
    void ReportTexts();
    void ReportKeptPrefs();
    void Queue(std::string line);
    void Detach();

    // What a Text showed when last seen on the screen; the handle tells it apart from a new
    // Text made at a freed one's address.
    struct Shown {
        engine::HandleId id;
        std::string value;
        uint64_t frame = 0;  // the last frame it was on the screen
    };
    std::unordered_map<const engine::Text*, Shown> shown_;
    uint64_t frame_ = 0;
    std::vector<engine::Text*> changed_;
    bool attached_ = false;

    // Service calls and preference writes as they happen; services may call from another thread.
    std::mutex eventsMutex_;
    std::vector<std::string> events_, printing_;
};

}  // namespace app
