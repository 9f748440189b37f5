#pragma once
// The content loaders, each fed with arbitrary text the way the game feeds it a file. A loader may
// load the text or refuse it with its own error; anything else (a crash, a sanitizer report, any
// other exception escaping) is a finding.
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

struct FuzzTarget {
    const char* name;
    // Content files (relative to the bundled content folder) whose text seeds the target.
    std::vector<std::string> seedFolders;
    // Returns normally whether the text loaded or was refused; throws only on a finding.
    void (*run)(const std::string& text);
};

const std::vector<FuzzTarget>& FuzzTargets();

}  // namespace fuzzing
