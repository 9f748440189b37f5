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

template <class Fn>
void VisitTexts(engine::Object& object, Fn& fn) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components())
        if (auto* text = dynamic_cast<engine::Text*>(c.get()))
            if (text->IsActiveAndEnabled() && !text->text.empty() && text->ShownColor().a > 0) fn(*text);
    for (const auto& child : object.Children()) VisitTexts(*child, fn);
}

template <class Fn>
void VisitVisibleTexts(Fn&& fn) {
    engine::Engine& e = engine::Engine::Current();
    for (engine::Scene* scene : {&e.ActiveScene(), &e.KeptScene()})
        for (const auto& root : scene->Roots()) VisitTexts(*root, fn);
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

void ForEachVisibleText(const std::function<void(engine::Text&)>& fn) { VisitVisibleTexts(fn); }

void StoryLog::Boot() {
    shownCount_ = 0;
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

// Texts mostly keep their order from frame to frame, so the entry at `hint` is tried first.
bool StoryLog::WasShown(const engine::Text& t, size_t hint) const {
    const engine::HandleId id = t.Handle();
    if (hint < shownCount_ && shown_[hint].text == id) return shown_[hint].value == t.text;
    for (size_t i = 0; i < shownCount_; ++i)
        if (shown_[i].text == id) return shown_[i].value == t.text;
    return false;
}

void StoryLog::ReportTexts() {
    size_t count = 0;
    changed_.clear();
    VisitVisibleTexts([this, &count](engine::Text& t) {
        if (!WasShown(t, count)) changed_.push_back(&t);
        if (count == seen_.size()) seen_.emplace_back();
        seen_[count].text = t.Handle();
        seen_[count].value = t.text;
        ++count;
    });
    std::swap(shown_, seen_);
    shownCount_ = count;
    for (engine::Text* t : changed_)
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
