/*
 * Loads objects whose tween is described in content, then plays it by method name or lets it start
 * by itself. Steps are whole frames of an eighth of a second, so each position can be worked out
 * from delay, duration and loops. The tween's handle shows whether it is idle, playing or gone.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/SceneEvent.h"
#include "platform/tween/TweenAnimation.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class TweenAnimationTest : public TweenFixture {
protected:
    // The fields arrive by value so that the type can be added to them. Each object starts at y =
    // 1, which tells a start read at load time from one read later.
    static json Animated(const std::string& name, json fields) {
        fields["type"] = "TweenAnimation";
        return {{"name", name}, {"position", {0, 1, 0}}, {"components", json::array({fields})}};
    }
};

TEST_F(TweenAnimationTest, PreparedInContentAndPlayedByName) {
    ASSERT_TRUE(LoadScene({{"objects",
                            {Animated("Door", {{"animationType", "LocalMove"},
                                               {"endValue", {0, 3, 0}},
                                               {"duration", 0.5},
                                               {"delay", 0.25},
                                               {"ease", "Linear"},
                                               {"loops", 2},
                                               {"loopType", "Yoyo"}})}}}))
        << log.Dump();
    Transform& door = Find("Door")->GetTransform();
    auto* anim = FindComponent<TweenAnimation>("Door");
    StepSeconds(0.5f);
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 1, 0})) << "nothing plays until asked";
    EXPECT_FALSE(anim->CurrentTween());

    // Moved after loading: the tween must start from y = 0, where it is when Play is called, not
    // from the loaded y = 1.
    door.SetLocalPosition({0, 0, 0});
    ASSERT_TRUE(CallMethod(*anim, "Play"));
    StepSeconds(0.5f);  // the delay, then half of the first leg
    // Of the 0.5 s, 0.25 s go to the delay and 0.25 s to the 0.5 s leg, so the door is halfway to
    // 3.
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 1.5f, 0}));
    CallMethod(*anim, "Pause");
    StepSeconds(0.5f);
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 1.5f, 0}));
    CallMethod(*anim, "Play");
    // Resumes where it paused: 0.25 s finish the way up and 0.5 s bring the door back down.
    StepSeconds(0.75f);
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 0, 0})) << "there and back: two yoyo loops";
    EXPECT_FALSE(anim->CurrentTween().IsPlaying());

    CallMethod(*anim, "Restart");
    // Restart runs the delay again: 0.25 s of waiting and 0.5 s for the first leg end exactly at
    // the top.
    StepSeconds(0.75f);
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 3, 0})) << "replayed from the start it read when first played";
    CallMethod(*anim, "Kill");
    EXPECT_FALSE(anim->CurrentTween());
    // Long enough for the second leg to have brought the door down, had the tween survived.
    StepSeconds(1);
    EXPECT_EQ(door.LocalPosition(), (Vector3{0, 3, 0}));
}

TEST_F(TweenAnimationTest, AutoPlayStartsOnStartAndTheTweenDiesWithTheComponent) {
    ASSERT_TRUE(LoadScene({{"objects",
                            {Animated("Fan", {{"animationType", "Rotate"},
                                              {"endValue", {0, 90, 0}},
                                              {"duration", 0.5},
                                              {"autoPlay", true}}),
                             Animated("Spinner", {{"animationType", "Scale"},
                                                  {"endValue", {2, 2, 2}},
                                                  {"duration", 1},
                                                  {"autoPlay", true}})}}}))
        << log.Dump();
    StepSeconds(0.5f);
    EXPECT_EQ(Find("Fan")->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0).Normalized());
    auto* spinner = FindComponent<TweenAnimation>("Spinner");
    // Taken before the component is destroyed, since the spinner pointer can't be used afterwards.
    TweenHandle h = spinner->CurrentTween();
    ASSERT_TRUE(h.IsPlaying());
    Destroy(spinner);
    Step(1, kFrame);
    // The one-second tween had 0.375 s left, so the handle is empty because of the destruction and
    // not because the tween ran out.
    EXPECT_FALSE(h);
}

TEST_F(TweenAnimationTest, UnknownEnumNameFailsTheLoad) {
    EXPECT_FALSE(LoadScene({{"objects", {Animated("Bad", {{"ease", "OutWobble"}})}}}));
    // The log must quote the bad name, so that an author can find it in the content.
    EXPECT_TRUE(log.Contains("OutWobble")) << log.Dump();
}

}  // namespace
