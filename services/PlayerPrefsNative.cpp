/*
 * Reads strings and integers from Android's preferences by calling a Java object through the
 * engine's bridge. Both readers first run Lookup, which fills static handles shared by all calls,
 * then pass the activity, key and default to the Java method. Standard exceptions are caught and
 * logged.
 */
#include "services/PlayerPrefsNative.h"

#include "platform/Log.h"
#include "platform/services/PhoneServices.h"

namespace game::QV::Utils {

using engine::Log;

void PlayerPrefsNative::Reset() {
    _currentActivity.reset();
    _apiClass.reset();
    _apiInstance.reset();
}

void PlayerPrefsNative::Lookup() {
    auto& services = engine::PhoneServices::Current();
    // Must precede the null tests below, which would otherwise take handles of an earlier engine
    // as still good.
    if (services.Generation() != generation_) {
        Reset();
        generation_ = services.Generation();
    }
    auto& java = services.Native();
    if (!_apiInstance) {
        // The class is kept apart from the instance, so a retry after a failed "instance" call
        // does not look it up again.
        if (!_apiClass) _apiClass = java.FindClass(kNativeClass);
        _apiInstance = java.CallStatic(_apiClass, "instance");
    }
    if (!_currentActivity)
        _currentActivity = java.GetStatic(java.FindClass(engine::AndroidJava::kPlayerClass), "currentActivity");
}

// The default serves twice: Java receives it along with the key, and it is returned here when a
// handle is missing or an exception is caught.
std::string PlayerPrefsNative::GetString(const std::string& key, const std::string& valueDefault) {
    try {
        Lookup();
        if (_apiInstance && _currentActivity) {
            std::string result = engine::PhoneServices::Current().Native().CallString(
                _apiInstance, "GetString", _currentActivity, key, valueDefault);
            Log::Debug("SharePref " + key + " : " + result);
            return result;
        }
        Log::Debug("remainMemory nullllll");
        return valueDefault;
    } catch (const engine::AndroidJavaError& e) {
        Log::Error(std::string("PlayerPrefsNative GetString is error: ") + e.what() + "\n" + e.StackTrace());
    } catch (const std::exception& e) {
        Log::Error(std::string("PlayerPrefsNative GetString is error: ") + e.what() + "\n");
    }
    return valueDefault;
}

// Follows the same path as GetString, so a returned default does not tell a failure from a stored
// equal value.
int PlayerPrefsNative::GetInt(const std::string& key, int valueDefault) {
    try {
        Lookup();
        if (_apiInstance && _currentActivity) {
            const int result = engine::PhoneServices::Current().Native().CallInt(_apiInstance, "GetInt",
                                                                                _currentActivity, key, valueDefault);
            Log::Debug("SharePref " + key + " : " + std::to_string(result));
            return result;
        }
        Log::Debug("remainMemory nullllll");
        return valueDefault;
    } catch (const engine::AndroidJavaError& e) {
        Log::Error(std::string("PlayerPrefsNative GetInt is error: ") + e.what() + "\n" + e.StackTrace());
    } catch (const std::exception& e) {
        Log::Error(std::string("PlayerPrefsNative GetInt is error: ") + e.what() + "\n");
    }
    return valueDefault;
}

}  // namespace game::QV::Utils
