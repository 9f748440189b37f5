// The tests' data files: a test whose file is missing fails with the path it looked for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/TestData.h"

namespace {

TEST(TestDataTest, AMissingFileOrAFolderIsNamedByItsFullPath) {
    for (std::string path : {"scenes/Nowhere.json", "composition"}) {
        SCOPED_TRACE(path);
        try {
            testing_support::TestData(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "test data file not found: " GAME_TEST_DATA "/" + path);
        }
    }
}

}  // namespace
