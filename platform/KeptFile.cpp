/*
 * Takes a kept JSON file through three separate steps: reading its text, checking the shape all
 * such documents share, and renaming a damaged one out of the way. Each step reports trouble to
 * its caller as a status or a text. Nothing is logged here, so the caller words the message and
 * decides how to go on.
 */
#include "platform/KeptFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

KeptFileRead ReadKeptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return KeptFileRead::Missing;
    if (status.type() != std::filesystem::file_type::regular) {
        error = ec ? ec.message() : "not a regular file";
        return KeptFileRead::Failed;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // A failed open shows up here too, as it sets the fail bit of in. An empty file sets that bit
    // only on buffer, so it counts as Read with empty text.
    if (!in || in.bad()) {
        error = "read failed";
        return KeptFileRead::Failed;
    }
    text = std::move(buffer).str();
    return KeptFileRead::Read;
}

std::string ParseKeptJson(const std::string& text, int format, nlohmann::json& doc) {
    using nlohmann::json;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        return std::string("not JSON: ") + e.what();
    }
    if (!doc.is_object()) return "top level is not an object";
    auto found = doc.find("format");
    if (found == doc.end() || !found->is_number_integer()) return "no \"format\" number";
    if (*found != format) return "unknown format " + found->dump();
    return {};
}

std::filesystem::path SetAsideKeptFile(const std::filesystem::path& file, std::string& error) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code ec;
        // Looks at the link itself, so even a dangling symlink counts as a taken name.
        auto status = std::filesystem::symlink_status(candidate, ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            std::filesystem::rename(file, candidate, ec);
            if (!ec) return candidate;
            error = ec.message();
            return {};
        }
        // The name could not be examined; trying further numbers could repeat the same error
        // without end.
        if (status.type() == std::filesystem::file_type::none) {
            error = "cannot check " + candidate.string() + ": " + ec.message();
            return {};
        }
    }
}

}  // namespace engine
