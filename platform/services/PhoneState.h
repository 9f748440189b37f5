#pragma once
// What the simulated phone itself keeps between runs of the game, as a real one would: the
// platform's shared preferences and the remote configuration's activated values. They live in
// <dataDir>/phone.json beside the game's preferences; every change replaces the file at once.
//
// File format: {"format": 1, "sharedPrefs": {"key": value, ...}, "activeConfig": {"key": value, ...}}
// Both entries are optional; anything else makes the file damaged.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PhoneState {
public:
    static constexpr const char* kFileName = "phone.json";
    static constexpr const char* kSharedPrefs = "sharedPrefs";
    static constexpr const char* kActiveConfig = "activeConfig";

    PhoneState();
    ~PhoneState();

    // Reads <dataDir>/phone.json. No file: the phone remembers nothing yet. A damaged one is
    // logged, moved aside to phone.json.damaged (-2, -3, ...) and the phone starts afresh; one
    // that cannot be read or moved aside is never overwritten in this run.
    void Open(const std::filesystem::path& dataDir);
    bool IsOpen() const { return !file_.empty(); }
    // The file held an earlier run's state when it was opened.
    bool Remembered() const { return remembered_; }
    const std::filesystem::path& File() const { return file_; }

    // The entry's value, or nullptr when the phone keeps none.
    const nlohmann::json* Get(std::string_view entry) const;
    // Replaces the entry and writes the file now; a failed write is logged (once while it repeats).
    void Put(std::string_view entry, const nlohmann::json& value);

private:
    void Save();

    std::filesystem::path file_;
    std::unique_ptr<nlohmann::json> doc_;  // an object: the entries
    bool remembered_ = false;
    std::string saveBlockedBy_;
    std::string lastSaveError_;
};

}  // namespace engine
