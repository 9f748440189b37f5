#pragma once
// The simulated bridge to Android Java classes: classes found by name, static calls and fields,
// instance calls, and the platform's own shared preferences that native classes read. A class
// that the build lacks, or a call the settings make fail, throws AndroidJavaError.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class PhoneServices;

class AndroidJavaError : public std::runtime_error {
public:
    AndroidJavaError(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
    const std::string& StackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

struct AndroidJavaObject {
    std::string className;
};
using JavaObject = std::shared_ptr<AndroidJavaObject>;

// The platform side: which classes exist, the activity, the shared preferences.
class AndroidJava {
public:
    // The engine's Android player class, whose static "currentActivity" is the game's activity.
    static constexpr const char* kPlayerClass = "engine.android.GamePlayer";

    explicit AndroidJava(PhoneServices& services) : services_(services) {}
    // "native": {"classes": [...], "activity": true, "failCalls": "text", "sharedPrefs": {...}}
    void ReadSettings(const nlohmann::json& settings);

    // A handle to the class; throws when the build lacks it.
    JavaObject FindClass(const std::string& name);
    JavaObject CallStatic(const JavaObject& cls, const std::string& method);
    JavaObject GetStatic(const JavaObject& cls, const std::string& field);
    // An instance call with (activity, key, default); the native preference class answers it.
    std::string CallString(const JavaObject& obj, const std::string& method, const JavaObject& activity,
                           const std::string& key, const std::string& fallback);
    int CallInt(const JavaObject& obj, const std::string& method, const JavaObject& activity, const std::string& key,
                int fallback);

    // The shared preferences outlive the game: each change is kept by the phone.
    void SetSharedPref(const std::string& key, const nlohmann::json& value);
    void DeleteSharedPref(const std::string& key);
    const nlohmann::json* SharedPref(const std::string& key) const;
    // What an earlier run left: replaces every shared preference.
    void RestoreSharedPrefs(const nlohmann::json& prefs);

private:
    void CheckCall(const JavaObject& obj, const std::string& method);
    void Keep();

    PhoneServices& services_;
    std::set<std::string> classes_;
    bool activity_ = true;
    std::string failCalls_;
    std::map<std::string, nlohmann::json> sharedPrefs_;
};

}  // namespace engine
