#pragma once
// The failure boundary: game code throws EngineError on a missing reference or a bad index, and
// every dispatch point catches it, logs where it happened and lets the game go on.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

class IndexOutOfRangeError : public EngineError {
public:
    using EngineError::EngineError;
};

class Component;
class Object;

// Runs `fn`, catching anything thrown and logging it with the object path, component and callback.
// Returns false when the call failed.
template <class F>
bool Guard(const Component* where, std::string_view callback, F&& fn);

void ReportFailure(const Component* where, std::string_view callback, const std::exception& e);
void ReportFailure(const Object* where, std::string_view callback, const std::exception& e);
void ReportFailure(std::string_view where, const std::exception& e);
// What the boundary logs for a thrown value that is no std::exception (`throw 7`, a game type).
EngineError UnknownFailure();

template <class F>
bool Guard(const Component* where, std::string_view callback, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(where, callback, e);
        return false;
    } catch (...) {
        ReportFailure(where, callback, UnknownFailure());
        return false;
    }
}

template <class F>
bool Guard(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(where, e);
        return false;
    } catch (...) {
        ReportFailure(where, UnknownFailure());
        return false;
    }
}

// Checked element access for game code: an index out of range throws instead of corrupting memory.
template <class Vec>
auto& At(Vec& v, std::ptrdiff_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= v.size())
        throw IndexOutOfRangeError("index " + std::to_string(index) + " out of range (size " +
                                   std::to_string(v.size()) + ")");
    return v[static_cast<std::size_t>(index)];
}

}  // namespace engine
