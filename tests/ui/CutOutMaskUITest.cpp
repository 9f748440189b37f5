/*
 * Loads a one-object scene with a cut-out image twice, once with a content material and once with
 * the default one, and asks for the rendering material two times in each round. Comparing pointers
 * proves the copies distinct, while reading the stencil entry from the copies and looking for it
 * in the base shows that the override stays out of the shared material.
 */
#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/render/Material.h"
#include "support/EngineFixture.h"
#include "ui/CutOutMaskUI.h"
#include "app/types/UiTypes.h"

using namespace engine;
using game::CutOutMaskUI;

namespace {

class CutOutMaskUITest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::RegisterPlatformTypes();
        game::RegisterUiTypes();
        EngineFixture::SetUp();
    }
};

// Each ask gives a new copy with the not-equal stencil test; the shared material stays as it was.
TEST_F(CutOutMaskUITest, EachMaterialAskGivesAFreshCopyThatDrawsOutsideTheMask) {
    for (bool named : {true, false}) {
        SCOPED_TRACE(named ? "a material from content" : "the default material");
        Restart();
        content->AddFile("assets/Glow.json", {{"type", "Material"}, {"floats", {{{"name", "_Glow"}, {"value", 2}}}}});
        nlohmann::json image = {{"type", "CutOutMaskUI"}, {"sprite", "hole"}};
        if (named) image["material"] = "Glow";
        ASSERT_TRUE(LoadScene({{"objects", {{{"name", "Hole"}, {"components", {{{"type", "RectTransform"}}, image}}}}}}))
            << log.Dump();
        auto* cutOut = FindComponent<CutOutMaskUI>("Hole");
        ASSERT_TRUE(cutOut);
        const MaterialPtr base = named ? cutOut->material : Graphic::DefaultMaterial();
        ASSERT_TRUE(base);
        const MaterialPtr a = cutOut->GetMaterialForRendering();
        const MaterialPtr b = cutOut->GetMaterialForRendering();
        EXPECT_NE(a, b);
        EXPECT_NE(a, base);
        EXPECT_EQ(a->GetInt(CutOutMaskUI::kStencilComp), 6);
        EXPECT_EQ(b->GetInt(CutOutMaskUI::kStencilComp), 6);
        EXPECT_FALSE(base->HasFloat(CutOutMaskUI::kStencilComp));
        // Only the content material sets _Glow to 2, so its copy must carry 2; nothing sets it for
        // the default one, which reads as 0.
        EXPECT_EQ(a->GetFloat("_Glow"), named ? 2.0f : 0.0f) << "the rest is the normal material's";
    }
}

}  // namespace
