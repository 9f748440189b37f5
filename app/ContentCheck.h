#pragma once
// `game --check`: loads every scene, template and data asset of a content folder and reports
// every problem it finds, one line each naming the file, the object path and the field.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Every problem of the content folder, in file order, each line once.
std::vector<std::string> CheckContent(const std::filesystem::path& content);

// Prints the problems (or that there are none); returns the exit code: 0 when the content is sound.
int RunContentCheck(const std::filesystem::path& content, std::ostream& out);

// Duplicate keys in one JSON text, which a parser would silently let the last one win. `file` is
// the path inside the content folder; scenes and templates name the object path and field.
std::vector<std::string> FindDuplicateKeys(const std::string& text, const std::string& file);

}  // namespace app
