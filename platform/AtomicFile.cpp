/*
 * Writes text to a sibling temporary file, syncs and closes it, renames it over the target and
 * then syncs the directory. The first failure recorded along the way decides the result: later
 * stages are skipped and the temporary file is unlinked. The test hook is process-wide state
 * behind a mutex and runs between the stages.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}

std::function<void(std::string_view)>& FaultHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

// The hook is copied under the lock and called after its release, so a hook that itself calls
// SetFaultHookForTest does not lock the mutex twice.
void RunHook(std::string_view stage) {
    std::function<void(std::string_view)> hook;
    {
        std::lock_guard lock(HookMutex());
        hook = FaultHook();
    }
    if (hook) hook(stage);
}

std::string Describe(std::string_view what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// A write may take fewer bytes than asked: with 10 left and 4 taken, the next pass sends the
// remaining 6. A call interrupted by a signal is repeated. On false, errno still holds the cause
// for Describe.
bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the new contents are already in place, and some
// filesystems refuse fsync on a directory.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

void AtomicFile::SetFaultHookForTest(std::function<void(std::string_view stage)> hook) {
    std::lock_guard lock(HookMutex());
    FaultHook() = std::move(hook);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, std::string* error) {
    const std::filesystem::path temp = TempPathFor(path);
    std::string problem;
    // O_TRUNC drops whatever an interrupted run left under the fixed temporary name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = Describe("cannot create", temp, errno);
    } else {
        try {
            RunHook("before-write");
            if (!WriteAll(fd, text)) {
                problem = Describe("cannot write", temp, errno);
            } else if (::fsync(fd) != 0) {
                problem = Describe("cannot sync", temp, errno);
            }
        } catch (const std::exception& e) {
            problem = "write of " + temp.string() + " failed: " + e.what();
        }
        // Closed after a failure too, so the descriptor does not leak; an earlier problem keeps
        // its message over a close error.
        if (::close(fd) != 0 && problem.empty()) problem = Describe("cannot close", temp, errno);
        if (problem.empty()) {
            try {
                RunHook("before-rename");
                if (std::rename(temp.c_str(), path.c_str()) != 0)
                    problem = Describe("cannot replace", path, errno);
            } catch (const std::exception& e) {
                problem = "replacing " + path.string() + " failed: " + e.what();
            }
        }
        if (!problem.empty()) ::unlink(temp.c_str());
    }
    if (!problem.empty()) {
        if (error) *error = std::move(problem);
        return false;
    }
    SyncDirectory(path.parent_path());
    return true;
}

}  // namespace engine
