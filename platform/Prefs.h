#pragma once
// The player's preferences: typed int, float and string values under string keys, kept in
// <dataDir>/prefs.json. One store per run, reached through statics; safe to call from any thread.
//
// File format (the type is kept so an int never comes back as a float):
//   {"format": 1, "values": {"volume": {"type": "float", "value": 0.5},
//                            "name":   {"type": "string", "value": "Ada"}}}
// "type" is "int", "float" or "string". Floats are JSON numbers written with full precision, so
// they read back bit for bit; infinities and NaN, which JSON cannot hold, are the strings "inf",
// "-inf" and "nan". Invalid UTF-8 in keys or strings is written as U+FFFD.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Opens (or creates) the store at dataDir/"prefs.json", creating dataDir when missing. Replaces
    // any store already open, saving it first when dirty. A damaged file is logged, moved aside to
    // prefs.json.damaged (-2, -3, ...) and the store starts empty.
    static void Open(const std::filesystem::path& dataDir);
    // Saves when dirty, then forgets the store.
    static void Close();
    static bool IsOpen();

    // With no store open these work on a memory-only store (one warning until the next Open/Close).
    static bool HasKey(std::string_view key);
    // A key holding another type reads as the default: no conversion.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // A set replaces the key whatever its old type. Sets only mark the store dirty.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes now. False when no store is open, or with an error line when the write failed.
    static bool Save();
    // Writes only when something changed since the last save. Called every frame, so a failure that
    // repeats is logged once until a save succeeds. True when nothing needed writing or it was saved.
    static bool SaveIfDirty();
    // Empty when no store is open.
    static std::filesystem::path FilePath();
    // Successful writes since the process started: a watcher reads the file only when it grew.
    static uint64_t SaveCount();

    // Told of every set that changes a value (`value` is its JSON text, as the file holds it) and
    // every key deleted (`value` null), in the order they happen. It runs under the store's lock,
    // on the caller's thread: it must not call Prefs. One listener; an empty one clears it.
    using WriteListener = std::function<void(std::string_view key, const std::string* value)>;
    static void SetWriteListener(WriteListener listener);
};

}  // namespace engine
