#pragma once
// The parts of the story the engine does not print itself: texts as they appear on the screen,
// calls to the phone services (advertisements, analytics) and preference writes. The runner
// calls it after every frame; it prints only changes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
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
    // Call once per boot, with the new engine running: the screen starts empty, and the
    // preferences already in the data folder are printed as kept.
    void Boot();
    void AfterFrame();

private:
    void ReportTexts();
    void ReportServiceCalls();
    void ReportPrefs(bool boot);

    // The handle tells a Text apart from a new one made at a freed one's address.
    struct Shown {
        engine::HandleId text;
        std::string value;
    };
    bool WasShown(const engine::Text& t, size_t hint) const;

    // Last frame's texts in screen order, and this frame's built over the frame before's entries,
    // so a steady screen costs no allocations.
    std::vector<Shown> shown_, seen_;
    size_t shownCount_ = 0;
    std::vector<engine::Text*> changed_;
    size_t serviceCalls_ = 0;
    uint64_t prefsSaves_ = 0;
    std::string prefsText_;
    std::map<std::string, std::string> prefs_;  // key -> value as printed
};

}  // namespace app
