#pragma once
// `game --schema`: a JSON Schema of scene, template and data asset files, generated from the
// type registry, so that an editor completes and validates content as it is written.
#include <filesystem>
#include <iosfwd>

#include <nlohmann/json_fwd.hpp>

namespace engine {
struct ProjectSettings;
}

namespace app {

// The schema for content with these project settings (their layer and tag names).
nlohmann::json BuildSchema(const engine::ProjectSettings& settings);

// Writes the schema for the content folder to `out`; returns the exit code.
int WriteSchema(const std::filesystem::path& content, std::ostream& out);

}  // namespace app
