// The runner tests' scenes (tests/data/demo, tests/data/plays) name the demo types: registered
// once for the whole program, beside everything the runner registers itself.
#include <gtest/gtest.h>

#include "support/demo/DemoTypes.h"

namespace {

class DemoTypesEnvironment : public testing::Environment {
public:
    void SetUp() override { testing_support::RegisterDemoTypes(); }
};

const testing::Environment* const kDemoTypes = testing::AddGlobalTestEnvironment(new DemoTypesEnvironment);

}  // namespace
