#pragma once
// Reads a value from the Android platform's own shared preferences through the game's native
// class, outside the engine's preferences; the consent test reads the consent string with it.
// Every failure gives the caller's default, with a log line.
#include <string>

#include "platform/services/AndroidJava.h"

namespace game::QV::Utils {

class PlayerPrefsNative {
public:
    static constexpr const char* kNativeClass = "com.quorvale.utility.PlayerPrefsNativeAndroid";

    static std::string GetString(const std::string& key, const std::string& valueDefault);
    static int GetInt(const std::string& key, int valueDefault);

private:
    // A new engine stands for a new process: the handles of the old one are dropped.
    static void Reset();
    // Fills whichever handle is still empty; a lookup that yields nothing is tried again next time.
    static void Lookup();

    static inline engine::JavaObject _currentActivity;
    static inline engine::JavaObject _apiClass;
    static inline engine::JavaObject _apiInstance;
    static inline uint64_t generation_ = 0;
};

}  // namespace game::QV::Utils
