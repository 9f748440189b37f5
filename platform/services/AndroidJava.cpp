/*
 * Imitates the Java bridge with a set of class names, an activity switch, a failure text and a
 * preference map. FindClass gives a handle, CallStatic turns it into an instance, and CallString
 * and CallInt answer from sharedPrefs_ by key. Static and instance calls pass through CheckCall
 * first, and preference changes end in Keep, which hands the map to the phone.
 */
#include "platform/services/AndroidJava.h"

#include "platform/services/PhoneServices.h"
#include "platform/services/PhoneState.h"

namespace engine {

void AndroidJava::ReadSettings(const nlohmann::json& settings) {
    // The game's own native classes are listed by its settings; "classes" replaces the list.
    classes_ = {kPlayerClass};
    activity_ = true;
    failCalls_.clear();
    auto it = settings.find("native");
    if (it == settings.end() || !it->is_object()) return;
    if (auto c = it->find("classes"); c != it->end() && c->is_array()) {
        // The player class goes too: a list that leaves out kPlayerClass makes FindClass throw for
        // it.
        classes_.clear();
        for (auto& name : *c)
            if (name.is_string()) classes_.insert(name.get<std::string>());
    }
    activity_ = it->value("activity", true);
    failCalls_ = it->value("failCalls", "");
    // Merged into the preferences already held, overwriting equal keys, and kept by the phone.
    if (auto p = it->find("sharedPrefs"); p != it->end() && p->is_object())
        for (auto& [key, value] : p->items()) SetSharedPref(key, value);
}

void AndroidJava::SetSharedPref(const std::string& key, const nlohmann::json& value) {
    sharedPrefs_[key] = value;
    Keep();
}

void AndroidJava::DeleteSharedPref(const std::string& key) {
    if (sharedPrefs_.erase(key)) Keep();
}

// Does not call Keep, as these values come from what the phone already holds.
void AndroidJava::RestoreSharedPrefs(const nlohmann::json& prefs) {
    sharedPrefs_.clear();
    for (auto& [key, value] : prefs.items()) sharedPrefs_[key] = value;
}

void AndroidJava::Keep() {
    // Rebuilt in full each time, so a deleted key vanishes from the kept copy; with no preferences
    // left it is {} and not null.
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : sharedPrefs_) all[key] = value;
    services_.Remember(PhoneState::kSharedPrefs, all);
}

JavaObject AndroidJava::FindClass(const std::string& name) {
    services_.Record().Add("java.class", {name});
    if (!classes_.count(name))
        throw AndroidJavaError("java.lang.ClassNotFoundException: " + name, "\tat java.lang.Class.forName");
    return std::make_shared<AndroidJavaObject>(AndroidJavaObject{name});
}

JavaObject AndroidJava::CallStatic(const JavaObject& cls, const std::string& method) {
    CheckCall(cls, method);
    // The result carries the class's own name whatever the method, so it can serve as the instance
    // for CallString.
    return std::make_shared<AndroidJavaObject>(AndroidJavaObject{cls->className});
}

JavaObject AndroidJava::GetStatic(const JavaObject& cls, const std::string& field) {
    if (!cls) throw AndroidJavaError("java.lang.NullPointerException", "\tat " + field);
    services_.Record().Add("java.field", {cls->className, field});
    // The field's name is only recorded: any field yields the activity, or null when the settings
    // switch it off.
    if (!activity_) return nullptr;
    return std::make_shared<AndroidJavaObject>(AndroidJavaObject{"android.app.Activity"});
}

// A null object throws before anything is recorded; a call failed by failCalls_ is recorded first,
// then throws with that text as its message.
void AndroidJava::CheckCall(const JavaObject& obj, const std::string& method) {
    if (!obj) throw AndroidJavaError("java.lang.NullPointerException", "\tat " + method);
    services_.Record().Add("java.call", {obj->className, method});
    if (!failCalls_.empty()) throw AndroidJavaError(failCalls_, "\tat " + obj->className + "." + method);
}

// The pointer goes into the map, so it is good only until that key is deleted or the preferences
// are restored.
const nlohmann::json* AndroidJava::SharedPref(const std::string& key) const {
    auto it = sharedPrefs_.find(key);
    return it == sharedPrefs_.end() ? nullptr : &it->second;
}

std::string AndroidJava::CallString(const JavaObject& obj, const std::string& method, const JavaObject&,
                                    const std::string& key, const std::string& fallback) {
    CheckCall(obj, method);
    const nlohmann::json* v = SharedPref(key);
    // The method's name does not affect the result. A stored value of another type, such as the
    // number 5, gives the fallback.
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int AndroidJava::CallInt(const JavaObject& obj, const std::string& method, const JavaObject&, const std::string& key,
                         int fallback) {
    CheckCall(obj, method);
    const nlohmann::json* v = SharedPref(key);
    // Likewise a text "3" or a float 3.0 gives the fallback.
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

}  // namespace engine
