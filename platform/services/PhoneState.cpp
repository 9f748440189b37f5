/*
 * Keeps a small JSON document of entries in memory and mirrors it to a file as a whole. Open
 * decides whether saving is allowed for that file; Put changes the memory first and then saves, so
 * a blocked or failed write loses nothing within the run. A store that was not opened works in
 * memory alone.
 */
#include "platform/services/PhoneState.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/KeptFile.h"
#include "platform/Log.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;

// What is wrong with the document, or "" once `entries` holds its entries.
std::string Parse(const std::string& text, json& entries) {
    json doc;
    if (std::string problem = ParseKeptJson(text, kFormat, doc); !problem.empty()) return problem;
    for (auto& [key, value] : doc.items()) {
        if (key == "format") continue;
        if (key != PhoneState::kSharedPrefs && key != PhoneState::kActiveConfig) return "unknown entry \"" + key + "\"";
        if (!value.is_object()) return "\"" + key + "\" is not an object";
        entries[key] = value;
    }
    return {};
}

}  // namespace

PhoneState::PhoneState() : doc_(std::make_unique<json>(json::object())) {}
PhoneState::~PhoneState() = default;

void PhoneState::Open(const std::filesystem::path& dataDir) {
    file_ = dataDir / kFileName;
    *doc_ = json::object();
    remembered_ = false;
    saveBlockedBy_.clear();
    lastSaveError_.clear();
    const std::string name = file_.string();

    std::string text, readError;
    const KeptFileRead read = ReadKeptFile(file_, text, readError);
    // saveBlockedBy_ stays empty here, so the first Put may create the file.
    if (read == KeptFileRead::Missing) return;
    if (read == KeptFileRead::Failed) {
        // file_ stays set and IsOpen stays true; this text is what stops Save from replacing
        // contents that could not be read.
        saveBlockedBy_ = "could not read it at start (" + readError + ")";
        Log::Error("phone services: cannot read " + name + " (" + readError +
                   "); the phone starts afresh and keeps nothing this run");
        return;
    }
    // Parsed into a separate object, since Parse may have filled in some entries before it meets a
    // problem; doc_ stays empty in that case.
    json entries = json::object();
    const std::string problem = Parse(text, entries);
    if (problem.empty()) {
        *doc_ = std::move(entries);
        remembered_ = true;
        return;
    }
    std::string moveError;
    const std::filesystem::path copy = SetAsideKeptFile(file_, moveError);
    if (copy.empty()) {
        saveBlockedBy_ = "it is damaged and could not be moved aside";
        Log::Error("phone services: " + name + " is damaged (" + problem + ") and could not be moved aside (" +
                   moveError + "); the phone starts afresh and keeps nothing this run");
        return;
    }
    // Saving is not blocked on this path, so the next Put writes a new file under the old name.
    Log::Error("phone services: " + name + " is damaged (" + problem + "); moved it to " + copy.string() +
               " and the phone starts afresh");
}

const nlohmann::json* PhoneState::Get(std::string_view entry) const {
    auto it = doc_->find(entry);
    // Points into doc_: a Put of the same entry changes what it shows, and Open invalidates it.
    return it == doc_->end() ? nullptr : &*it;
}

void PhoneState::Put(std::string_view entry, const nlohmann::json& value) {
    (*doc_)[std::string(entry)] = value;
    if (IsOpen()) Save();
}

void PhoneState::Save() {
    std::string error;
    if (!saveBlockedBy_.empty()) {
        error = "not overwriting " + file_.string() + ": " + saveBlockedBy_;
    } else {
        json doc = {{"format", kFormat}};
        for (auto& [key, value] : doc_->items()) doc[key] = value;
        // Bytes that are not valid UTF-8 are replaced, because the default handler would throw
        // here.
        if (AtomicFile::Write(file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &error)) {
            lastSaveError_.clear();
            return;
        }
    }
    // A blocked file gives the same text at each Put and is logged once. A successful write clears
    // lastSaveError_, so the same failure after it is logged again.
    if (error != lastSaveError_) Log::Error("phone services: cannot keep the phone's state: " + error);
    lastSaveError_ = error;
}

}  // namespace engine
