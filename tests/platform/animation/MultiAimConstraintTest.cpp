/*
 * Loads a small scene around one aim constraint, steps frames and reads back the yaw at which the
 * head ends up in the world. Load builds the scene from the constraint fields a test passes in,
 * Sources writes the weighted target list, and HeadYaw reduces the result to one angle. Seen from
 * the head at the origin, target A lies at yaw 90 and target B at yaw 0, and the expected numbers
 * follow from those two directions. The yaw is read only after a Step, once the constraint has
 * worked on that frame's pose.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/MultiAimConstraint.h"
#include "platform/math/Vector3.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// Holds the head turned 90 degrees to the left (facing -x) on every frame, as a pose would.
json TurnedHeadController() {
    // Both keys hold the same value, so the looping one-second state gives yaw -90 at whatever
    // time it is sampled.
    return {{"defaultState", "Look"},
            {"states",
             {{{"name", "Look"},
               {"length", 1},
               {"loop", true},
               {"curves",
                {{{"path", "Head"},
                  {"property", "localRotation"},
                  {"keys",
                   {{{"time", 0}, {"value", {0, -90, 0}}}, {{"time", 1}, {"value", {0, -90, 0}}}}}}}}}}}};
}

class MultiAimConstraintTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        EngineFixture::SetUp();
        // The Animator in Load names this controller as "TurnedHead", without folder or extension.
        content->AddFile("animators/TurnedHead.json", TurnedHeadController());
    }

    // "Body" (turned by `bodyYaw`) with a child "Head" that carries the constraint, and targets
    // "A" at (10, 0, 0) and "B" at (0, 0, 10) in the world.
    MultiAimConstraint& Load(const json& constraint, float bodyYaw = 0, bool animated = false) {
        json c = {{"type", "MultiAimConstraint"}};
        // The caller's fields are merged over the type, so a test gives only what it cares about.
        c.update(constraint);
        json body = {{"name", "Body"},
                     {"rotation", {0, bodyYaw, 0}},
                     {"children", {{{"name", "Head"}, {"position", {0, 0, 0}}, {"components", {c}}}}}};
        // The Animator sits on Body because the curve's path "Head" is relative to the animated
        // object.
        if (animated) body["components"] = {{{"type", "Animator"}, {"controller", "TurnedHead"}}};
        const json scene = {{"objects",
                             {body,
                              {{"name", "A"}, {"position", {10, 0, 0}}},
                              {{"name", "B"}, {"position", {0, 0, 10}}}}}};
        // ASSERT_TRUE needs a function returning void, so a helper that returns a reference has to
        // use EXPECT_TRUE.
        EXPECT_TRUE(LoadScene(scene)) << log.Dump();
        return *FindComponent<MultiAimConstraint>("Body/Head");
    }

    float HeadYaw() {
        const Vector3 f = Find("Body/Head")->GetTransform().Forward();
        // The arguments are x then z, which puts 0 on +z: a forward of (1, 0, 0) gives 90 and (-1,
        // 0, 0) gives -90.
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
};

json Sources(std::initializer_list<std::pair<const char*, float>> list) {
    // Starting from an explicit array keeps an empty list an empty array in the scene instead of
    // null.
    json out = json::array();
    for (auto [path, w] : list) out.push_back({{"transform", path}, {"weight", w}});
    return {{"sourceObjects", out}};
}

TEST_F(MultiAimConstraintTest, AimsAtTheWeightedMeanBlendedByTheWeight) {
    struct Case {
        const char* name;
        float weight;
        json data;
        float bodyYaw;
        float yaw;  // the head's world yaw; 0 looks along +z, 90 along +x
    };
    // A and B at equal weight average to (5, 0, 5), which is yaw 45. With A's weight of 5 taken as
    // it stands, the mean would lean to about 79, so 45 shows the limit at work. Under a body
    // turned by -60 the head's pose is -60 in the world, and half way from there to B at 0 is -30.
    const Case cases[] = {
        {"full weight at A", 1, Sources({{"A", 1}}), 0, 90},
        {"no weight", 0, Sources({{"A", 1}}), 0, 0},
        {"half weight", 0.5f, Sources({{"A", 1}}), 0, 45},
        {"weights above 1 count as 1", 7, Sources({{"A", 1}}), 0, 90},
        {"between A and B", 1, Sources({{"A", 1}, {"B", 1}}), 0, 45},
        {"a source of weight 0 is left out", 1, Sources({{"A", 0}, {"B", 1}}), 0, 0},
        {"a source weight above 1 counts as 1", 1, Sources({{"A", 5}, {"B", 1}}), 0, 45},
        {"no source leaves the pose", 1, Sources({}), 30, 30},
        {"under a turned parent", 1, Sources({{"B", 1}}), -60, 0},
        {"half weight under a turned parent", 0.5f, Sources({{"B", 1}}), -60, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fields = {{"weight", c.weight}, {"data", c.data}};
        MultiAimConstraint& aim = Load(fields, c.bodyYaw);
        EXPECT_LE(aim.Weight(), 1.0f);
        Step(1);
        EXPECT_NEAR(HeadYaw(), c.yaw, 1e-3f);
        // A constraint that blended from its own last result would creep on at half weight: 45,
        // then 67.5, and so on towards 90.
        Step(5);
        EXPECT_NEAR(HeadYaw(), c.yaw, 1e-3f) << "the aim does not pile up frame over frame";
    }
}

TEST_F(MultiAimConstraintTest, TheWeightStaysWithinZeroAndOne) {
    MultiAimConstraint& aim = Load({{"data", Sources({{"A", 1}})}});
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // bare braces then convert to that type.
    for (auto [set, kept] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}}) {
        aim.SetWeight(set);
        EXPECT_FLOAT_EQ(aim.Weight(), kept) << set;
    }
}

TEST_F(MultiAimConstraintTest, AimsOnTopOfThePoseOthersWrite) {
    // B lies straight ahead of the untouched head, so the first frame has nothing to turn.
    MultiAimConstraint& aim = Load({{"weight", 0.5f}, {"data", Sources({{"B", 1}})}});
    Step(1);
    EXPECT_NEAR(HeadYaw(), 0, 1e-3f);
    // Code turns the head to face -x: the aim now blends from there.
    Find("Body/Head")->GetTransform().SetLocalEulerAngles({0, -90, 0});
    Step(1);
    EXPECT_NEAR(HeadYaw(), -45, 1e-3f);
    // Nobody has written the rotation since the last frame, yet -90 must come back, not the
    // blended -45. The constraint therefore has to keep the incoming pose apart from what it wrote
    // itself.
    aim.SetWeight(0);
    Step(1);
    EXPECT_NEAR(HeadYaw(), -90, 1e-3f) << "weight 0 gives the pose back";
}

TEST_F(MultiAimConstraintTest, RunsAfterTheAnimatorsOfTheFrame) {
    Load({{"weight", 1}, {"data", Sources({{"B", 1}})}}, 0, true);
    // The animator writes yaw -90 again on each frame; were it to run after the constraint, the
    // head would end there instead of at 0.
    Step(3);
    EXPECT_NEAR(HeadYaw(), 0, 1e-3f) << "the animator's turned pose is overridden by the full aim";
    FindComponent<MultiAimConstraint>("Body/Head")->SetWeight(0.5f);
    Step(3);
    EXPECT_NEAR(HeadYaw(), -45, 1e-3f) << "half way from the animated pose";
    FindComponent<MultiAimConstraint>("Body/Head")->SetEnabled(false);
    Step(1);
    EXPECT_NEAR(HeadYaw(), -90, 1e-3f) << "a disabled constraint leaves the animated pose";
}

TEST_F(MultiAimConstraintTest, AMissingSourceIsSkippedAndATargetOnTheBoneAimsNowhere) {
    MultiAimConstraint& aim = Load({{"weight", 1}, {"data", Sources({{"A", 1}})}});
    // An unset reference goes straight into the live data, without passing through the scene
    // loader. Only A is left to count, so the yaw stays 90.
    aim.data.sourceObjects.push_back({Ref<Transform>(), 1});
    Step(1);
    EXPECT_NEAR(HeadYaw(), 90, 1e-3f);
    // A now shares the head's position, so the direction to it has zero length and gives no yaw.
    Find("A")->GetTransform().SetPosition({0, 0, 0});
    // The new pose of 20 differs from both the earlier aim of 90 and the rest yaw of 0, so neither
    // can pass for the pose being left alone.
    Find("Body/Head")->GetTransform().SetLocalRotation(Quaternion::Euler(0, 20, 0));
    Step(1);
    EXPECT_NEAR(HeadYaw(), 20, 1e-3f);
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
