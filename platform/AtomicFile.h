#pragma once
// Replaces a file's contents all at once: readers (and the next run after a crash) see either the
// old file or the new one, never a half-written mix.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Writes `text` to `<path>.tmp` beside the target, flushes and fsyncs it, then renames it over
    // the target. Returns false and fills `error` (when given) on failure; the target is untouched
    // then. One writer per target at a time: the temporary name is fixed so a crash leaves at most
    // one stray file, which the next write reuses.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

    // Called at "before-write" (temporary file open, nothing written yet) and "before-rename"
    // (temporary file complete and synced). A hook that throws fails the write at that point.
    // Pass an empty function to remove it.
    static void SetFaultHookForTest(std::function<void(std::string_view stage)> hook);

    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace engine
