#pragma once
// The tests' own content files under tests/data: read by their path there, so that a scene or
// template a test loads also sits where the content check and the schema can read it.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace testing_support {

// The text of tests/data/`path`; throws naming the full path when the file is missing or unreadable.
std::string TestData(const std::string& path);
// The same file parsed (comments allowed, as the content loader allows them); throws naming the
// file when it is not valid JSON.
nlohmann::json TestJson(const std::string& path);

}  // namespace testing_support
