#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/types/CoreTypes.h"
#include "core/ChapterManager.h"
#include "platform/PlatformTypes.h"
#include "platform/TypeRegistry.h"

using namespace engine;

namespace {

// A chapter script that registered a step outside its one step call, or none through it, would
// have its steps run by name unchecked: the content check asks only for the declared ones.
TEST(ChapterSteps, EveryChapterDeclaresEachStepItRegisters) {
    RegisterPlatformTypes();
    game::RegisterGameTypes();
    const TypeInfo& base = *TypeOf<game::ChapterManager>();
    const std::regex chapterName("Chapter[0-9]+");
    int chapters = 0;
    for (const TypeInfo* type : Registry::Global().All()) {
        if (!type->IsA(base) || !std::regex_match(type->name, chapterName)) continue;
        SCOPED_TRACE(type->name);
        ++chapters;
        ASSERT_TRUE(type->create);
        std::unique_ptr<Component> fresh(static_cast<Component*>(type->create()));
        const int steps = static_cast<const game::ChapterManager&>(*fresh).steps;
        EXPECT_GT(steps, 0);
        for (int n = 1; n <= steps + 1; ++n)
            EXPECT_EQ(type->FindMethod("Step" + std::to_string(n)) != nullptr, n <= steps) << "Step" << n;
    }
    EXPECT_GE(chapters, 4) << "the game's chapter scripts were not found";
}

}  // namespace
