/*
 * Turns visible texts, service calls and preference writes into debug log lines. Boot attaches two
 * listeners that queue lines under a mutex; AfterFrame first compares the texts on the screen with
 * those of the frame before and prints the changed ones, then empties the queue. Boot needs the
 * new engine to be current, since it takes the service record from there. Detach removes the
 * listeners, both at the next Boot and on destruction.
 */
#include "app/StoryLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/services/PhoneServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRegistry.h"

namespace app {

namespace {

// A text counts only in the active or the kept scene; one in some other scene is left out even
// when it is enabled and opaque.
bool OnScreen(const engine::Text& t, const engine::Scene* active, const engine::Scene* kept) {
    if (!t.IsActiveAndEnabled() || t.text.empty() || t.ShownColor().a <= 0) return false;
    const engine::Scene* scene = t.GetObject().GetScene();
    return scene == active || scene == kept;
}

// Where a Text comes when the screen is read object by object, depth first, each object's
// components before its children: the scene, the index of each object on the way down, then
// the component's index, below every child's.
std::vector<int> ScreenOrder(const engine::Text& t, const engine::Scene* active) {
    // Built from the text upwards, then reversed. Component 2 of child 1 of root 0 in the active
    // scene gives 0, 0, 1, -999998. A text at component 0 of that object's first child gives 0, 0,
    // 1, 0, -1000000, and sorts later because -999998 is below 0.
    std::vector<int> key;
    const engine::Object& holder = t.GetObject();
    const auto& components = holder.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &t) key.push_back(static_cast<int>(i) - 1000000);
    for (const engine::Object* o = &holder; o; o = o->Parent()) {
        const auto& siblings = o->Parent() ? o->Parent()->Children() : o->GetScene()->Roots();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) key.push_back(static_cast<int>(i));
    }
    // Added last so that it leads after the reversal: texts of the active scene come before those
    // of the kept one.
    key.push_back(holder.GetScene() == active ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

// The JSON form escapes quotes and line breaks, so a text of two lines stays one log line. The
// string must be UTF-8, or dump throws.
std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

// A file that cannot be opened reads as an empty string, from which ParsePrefs makes no values.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An entry is either an object with a "value" or the value itself: {"values": {"a": {"value": 5},
// "b": "x"}} gives a = 5 and b = "x", quotes included. Malformed text does not throw but yields an
// empty map.
std::map<std::string, std::string> ParsePrefs(const std::string& text) {
    std::map<std::string, std::string> values;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) return values;
    for (const auto& [key, entry] : doc["values"].items())
        values[key] = entry.is_object() && entry.contains("value") ? entry["value"].dump() : entry.dump();
    return values;
}

}  // namespace

void ForEachVisibleText(const std::function<void(engine::Text&)>& fn) {
    engine::Engine& e = engine::Engine::Current();
    // A copy: `fn` may enable or disable texts.
    const std::vector<engine::Text*> texts = engine::TextRegistry::Current().Texts();
    // Visibility is tested just before each call, so a text that an earlier `fn` disabled is
    // skipped.
    for (engine::Text* t : texts)
        if (OnScreen(*t, &e.ActiveScene(), &e.KeptScene())) fn(*t);
}

StoryLog::~StoryLog() { Detach(); }

void StoryLog::Detach() {
    // A log that was never booted, or is already detached, must not clear listeners it did not
    // set.
    if (!attached_) return;
    attached_ = false;
    engine::Prefs::SetWriteListener({});
    if (engine::Engine::HasCurrent()) engine::PhoneServices::Current().Record().SetListener({});
}

void StoryLog::Queue(std::string line) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back(std::move(line));
}

void StoryLog::Boot() {
    Detach();
    // The keys are addresses of texts from the previous boot. frame_ may run on, because with no
    // entries left every text counts as new.
    shown_.clear();
    {
        std::lock_guard lock(eventsMutex_);
        events_.clear();
    }
    ReportKeptPrefs();
    engine::ServiceRecord& record = engine::PhoneServices::Current().Record();
    // Calls made before the listener exists are only in the record; queuing them first keeps the
    // order in which they happened.
    for (const engine::ServiceCall& call : record.Calls()) Queue("services: " + call.Text());
    // Both listeners hold `this`, so they must be removed before the object goes, which the
    // destructor does.
    record.SetListener([this](const engine::ServiceCall& call) { Queue("services: " + call.Text()); });
    engine::Prefs::SetWriteListener([this](std::string_view key, const std::string* value) {
        // A null value means that the key was deleted.
        Queue("prefs: " + std::string(key) + (value ? " = " + *value : std::string(" deleted")));
    });
    attached_ = true;
}

void StoryLog::AfterFrame() {
    ReportTexts();
    {
        // Only the swap happens under the lock, so a thread that queues a line never waits for
        // printing.
        std::lock_guard lock(eventsMutex_);
        std::swap(events_, printing_);
    }
    for (const std::string& line : printing_) engine::Log::Debug(line);
    printing_.clear();
}

void StoryLog::ReportTexts() {
    engine::Engine& e = engine::Engine::Current();
    const engine::Scene* active = &e.ActiveScene();
    const engine::Scene* kept = &e.KeptScene();
    ++frame_;
    changed_.clear();
    size_t onScreen = 0;
    for (engine::Text* t : engine::TextRegistry::Current().Texts()) {
        if (!OnScreen(*t, active, kept)) continue;
        ++onScreen;
        auto [it, added] = shown_.try_emplace(t);
        Shown& s = it->second;
        // New on the screen (this frame, or again after a frame away), or showing something else.
        if (added || s.id != t->Handle() || s.frame + 1 != frame_ || s.value != t->text) {
            changed_.push_back(t);
            s.id = t->Handle();
            s.value = t->text;
        }
        // Set for unchanged texts too: one stamped 7 passes the test 7 + 1 == 8 in the next frame
        // and is not printed again.
        s.frame = frame_;
    }
    // Each text on the screen has an entry by now, so a surplus means stale ones: with 5 entries
    // and 3 texts shown, the 2 with an older frame go.
    if (shown_.size() > onScreen) std::erase_if(shown_, [this](const auto& entry) { return entry.second.frame != frame_; });
    // ScreenOrder climbs the tree for each text, so it is left out when there is nothing to sort.
    if (changed_.size() > 1) {
        std::vector<std::pair<std::vector<int>, engine::Text*>> ordered;
        for (engine::Text* t : changed_) ordered.emplace_back(ScreenOrder(*t, active), t);
        std::sort(ordered.begin(), ordered.end());
        for (size_t i = 0; i < ordered.size(); ++i) changed_[i] = ordered[i].second;
    }
    for (engine::Text* t : changed_)
        engine::Log::Debug("screen: " + Quoted(t->text) + " (" + t->GetObject().Path() + ")");
}

void StoryLog::ReportKeptPrefs() {
    const std::filesystem::path file = engine::Prefs::FilePath();
    std::error_code ec;
    // With the error code, a check that fails counts as "no file" and does not throw.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    for (const auto& [key, value] : ParsePrefs(ReadText(file)))
        engine::Log::Debug("prefs: " + key + " = " + value + " (kept)");
}

}  // namespace app
