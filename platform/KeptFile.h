#pragma once
// Reading back a JSON file the game keeps between runs (the preferences, the phone's own state):
// the file's text, the checks every such document shares before its own entries are read, and
// the setting aside of one found damaged.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class KeptFileRead { Missing, Read, Failed };

// Reads the whole file into `text`. Missing: nothing there yet. Failed: `error` says why (not a
// regular file, or the read broke off).
KeptFileRead ReadKeptFile(const std::filesystem::path& file, std::string& text, std::string& error);

// What is wrong with the document, or "" once `doc` holds it: a JSON object whose "format"
// number is `format`.
std::string ParseKeptJson(const std::string& text, int format, nlohmann::json& doc);

// Moves a damaged file to the first free <file>.damaged, .damaged-2, ... so earlier copies
// survive. Returns the copy's path, or an empty path with `error` set.
std::filesystem::path SetAsideKeptFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
