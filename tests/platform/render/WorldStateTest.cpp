/*
 * Loads small scenes and checks the state that particle effects, texts and outlines hold, without
 * looking at anything drawn. For the effects the log is part of the result, so it is compared word
 * for word.
 */
#include <gtest/gtest.h>

#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/TextMesh.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class WorldStateTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        EngineFixture::SetUp();
    }
};

TEST_F(WorldStateTest, EffectsPlayAndStopWithALineEachAndPlayOnStartWhenAsked) {
    ASSERT_TRUE(LoadScene({{"objects",
                            {{{"name", "Spark"}, {"components", {{{"type", "ParticleSystem"}}}}},
                             {{"name", "Glow"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", true}}}}}}}}))
        << log.Dump();
    // One frame lets the effect marked playOnAwake start, while the other must stay idle.
    Step();
    auto& spark = *FindComponent<ParticleSystem>("Spark");
    EXPECT_FALSE(spark.IsPlaying());
    EXPECT_TRUE(FindComponent<ParticleSystem>("Glow")->IsPlaying());
    // Drops what loading and the automatic start logged, since the whole log is compared below.
    log.Clear();
    spark.Play();
    // A second Play on a running effect counts and logs again, so two calls give a count of 2 and
    // two lines. The second Stop finds nothing playing and adds no line.
    spark.Play();
    spark.Stop();
    spark.Stop();
    EXPECT_FALSE(spark.IsPlaying());
    EXPECT_EQ(spark.PlayCount(), 2);
    EXPECT_EQ(log.Dump(), "debug: particles: play Spark\ndebug: particles: play Spark\ndebug: particles: stop Spark\n")
        << "a stopped effect stops once";
}

TEST_F(WorldStateTest, TextAndOutlinesReadTheirFieldsFromContent) {
    ASSERT_TRUE(LoadScene({{"objects",
                            {{{"name", "Display"}, {"components", {{{"type", "TextMesh"}, {"text", "----"}, {"color", {1, 0, 0}}}}}},
                             {{"name", "Key"},
                              {"components", {{{"type", "Outline"}, {"enabled", false}, {"mode", "SeeThrough"}}}}}}}}))
        << log.Dump();
    EXPECT_EQ(FindComponent<TextMesh>("Display")->text, "----");
    // The content gives three numbers, so alpha has to default to 1.
    EXPECT_EQ(FindComponent<TextMesh>("Display")->color, (Color{1, 0, 0, 1}));
    // The mode is written as a name and must arrive as the matching enum value. The enabled flag
    // beside it belongs to the component itself and is read through Enabled().
    EXPECT_EQ(FindComponent<Outline>("Key")->mode, OutlineMode::SeeThrough);
    EXPECT_FALSE(FindComponent<Outline>("Key")->Enabled());
}

}  // namespace
