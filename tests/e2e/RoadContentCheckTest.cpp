// The roads' content folder laid over the bundled content, as their tests load it, passes the
// game's content check once the roads' own chapter types are registered.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/ContentCheck.h"
#include "tests/e2e/DroneChaseRig.h"

namespace {

namespace fs = std::filesystem;

// Only the test folder's own files count: the bundled chapters are checked on their own content
// (ContentCheck.BundledContent), and here would miss the clips of the bundled catalogue, which
// the test folder's catalogue replaces.
TEST(RoadContentCheck, TheRoadsOverTheBundledContentHaveNoProblems) {
    drone_chase::RegisterTypes();
    const fs::path data = fs::path(GAME_TEST_DATA) / "mainroad";
    std::string lines;
    for (const std::string& p : app::CheckContent({GAME_CONTENT_DIR, data})) {
        const std::string file = p.substr(0, p.find(':'));
        if (fs::exists(data / file)) lines += p + "\n";
    }
    EXPECT_EQ(lines, "");
}

}  // namespace
