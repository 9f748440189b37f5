#pragma once
// `game --check`: loads every scene, template and data asset of a content folder and reports
// every problem it finds, one line each naming the file, the object path and the field.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Every problem of the content folder, grouped by file, each line once.
std::vector<std::string> CheckContent(const std::filesystem::path& content);
// The same for folders laid over each other as the end-to-end tests load them: a later folder's
// file replaces an earlier one's of the same path; the project settings are the last folder's.
std::vector<std::string> CheckContent(const std::vector<std::filesystem::path>& folders);

// Prints the problems (or that there are none); returns the exit code: 0 when the content is sound.
int RunContentCheck(const std::filesystem::path& content, std::ostream& out);

// Duplicate keys in one JSON text, which a parser would silently let the last one win. `file` is
// the path inside the content folder; scenes and templates name the object path and field.
std::vector<std::string> FindDuplicateKeys(const std::string& text, const std::string& file);

}  // namespace app
