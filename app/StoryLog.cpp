#include "app/StoryLog.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/services/PhoneServices.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

void VisitTexts(engine::Object& object, const std::function<void(engine::Text&)>& fn) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (auto* text = dynamic_cast<engine::Text*>(c.get()))
            if (text->IsActiveAndEnabled() && !text->text.empty() && text->ShownColor().a > 0) fn(*text);
    for (const auto& child : object.Children()) VisitTexts(*child, fn);
}

std::string Quoted(const std::string& s) { return nlohmann::json(s).dump(); }

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    for (engine::Scene* scene : {&e.ActiveScene(), &e.KeptScene()})
        for (const auto& root : scene->Roots()) VisitTexts(*root, fn);
}

void StoryLog::Boot() {
    shown_.clear();
    serviceCalls_ = 0;
    prefs_.clear();
    prefsText_.clear();
    ReportPrefs(true);
}

void StoryLog::AfterFrame() {
    ReportTexts();
    ReportServiceCalls();
    ReportPrefs(false);
}

void StoryLog::ReportTexts() {
    std::map<const engine::Text*, Shown> now;
    std::vector<engine::Text*> changed;
    ForEachVisibleText([&](engine::Text& t) {
        auto it = shown_.find(&t);
        // The Ref tells a Text apart from a new one made at a freed one's address.
        const bool same = it != shown_.end() && it->second.text.Get() == &t && it->second.value == t.text;
        if (!same) changed.push_back(&t);
        now[&t] = Shown{engine::Ref<engine::Text>(&t), t.text};
    });
    shown_ = std::move(now);
    for (engine::Text* t : changed)
        engine::Log::Debug("screen: " + Quoted(t->text) + " (" + t->GetObject().Path() + ")");
}

void StoryLog::ReportServiceCalls() {
    const auto& calls = engine::PhoneServices::Current().Record().Calls();
    if (calls.size() < serviceCalls_) serviceCalls_ = 0;  // the record was cleared
    for (; serviceCalls_ < calls.size(); ++serviceCalls_)
        engine::Log::Debug("services: " + calls[serviceCalls_].Text());
}

void StoryLog::ReportPrefs(bool boot) {
    const uint64_t saves = engine::Prefs::SaveCount();
    if (!boot && saves == prefsSaves_) return;
    prefsSaves_ = saves;
    const std::filesystem::path file = engine::Prefs::FilePath();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string text = ReadText(file);
    if (!boot && text == prefsText_) return;
    prefsText_ = text;
    std::map<std::string, std::string> values = ParsePrefs(text);
    for (const auto& [key, value] : values) {
        auto it = prefs_.find(key);
        if (boot)
            engine::Log::Debug("prefs: " + key + " = " + value + " (kept)");
        else if (it == prefs_.end() || it->second != value)
            engine::Log::Debug("prefs: " + key + " = " + value);
    }
    if (!boot)
        for (const auto& [key, value] : prefs_)
            if (!values.count(key)) engine::Log::Debug("prefs: " + key + " deleted");
    prefs_ = std::move(values);
}

}  // namespace app
