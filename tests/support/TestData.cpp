/*
 * Reads test files relative to the GAME_TEST_DATA folder, as raw text or as JSON parsed from that
 * text, and turns problems into exceptions that name the full path.
 */
#include "support/TestData.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace testing_support {

namespace {
std::filesystem::path Full(const std::string& path) {
    return std::filesystem::path(GAME_TEST_DATA) / path;
}
}  // namespace

std::string TestData(const std::string& path) {
    const std::filesystem::path full = Full(path);
    std::ifstream in(full, std::ios::binary);
    // Opening alone is not proof enough, since some platforms let a stream open a directory.
    if (!std::filesystem::is_regular_file(full) || !in)
        throw std::runtime_error("test data file not found: " + full.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("test data file could not be read: " + full.string());
    return text.str();
}

nlohmann::json TestJson(const std::string& path) {
    const std::string text = TestData(path);
    try {
        // No parser callback, exceptions on so the catch below runs, comments skipped.
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(Full(path).string() + ": not valid JSON: " + e.what());
    }
}

}  // namespace testing_support
