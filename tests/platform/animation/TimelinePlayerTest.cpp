/*
 * Plays keyed tracks through a scene and compares the camera and door with values worked out by
 * hand. Key and Track build the JSON for a track, Clip joins four of them, and Load puts them on a
 * player object named Cut beside the objects they move. A test then calls Play, which poses the
 * first keys at once, and steps frames to move the clip forward on scaled time. Log lines are
 * checked along with poses, since the player reports its start, its end and its faulty tracks
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "support/EngineFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// A key holds three numbers whatever its property; a field of view track uses the first, so {60,
// 0, 0} means 60.
json Key(float t, Vector3 v) { return {{"time", t}, {"value", {v.x, v.y, v.z}}}; }

json Track(const std::string& target, const std::string& property, json keys) {
    return {{"target", target}, {"property", property}, {"keys", std::move(keys)}};
}

// A two-second clip: the camera rises and turns, its view narrows, a door slides in world space.
json Clip() {
    // Each track has its own key times and holds its end values outside them: the yaw reaches 90
    // at 1 s and stays, while the door keeps its first key until 1 s.
    return {Track("Rig/Camera", "localPosition", {Key(0, {0, 0, 0}), Key(2, {0, 4, 0})}),
            Track("Rig/Camera", "localRotation", {Key(0, {0, 0, 0}), Key(1, {0, 90, 0}), Key(2, {0, 90, 0})}),
            Track("Rig/Camera", "fieldOfView", {Key(0, {60, 0, 0}), Key(2, {30, 0, 0})}),
            Track("Door", "position", {Key(1, {0, 0, 0}), Key(2, {2, 0, 0})})};
}

class TimelinePlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        RegisterRenderTypes();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // The time scale is static state of Time, not a member of the fixture. Putting it back
        // here also covers a test that stops early while the scale is 0.
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    TimelinePlayer& Load(json tracks, float duration = 2) {
        // The door starts at (9, 9, 9), a place no track in these tests sends it to, so any write
        // by the player shows. Targets are named by their path from the scene root, as in
        // "Rig/Camera".
        const json scene = {
            {"objects",
             {{{"name", "Rig"},
               {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}},
              {{"name", "Door"}, {"position", {9, 9, 9}}},
              {{"name", "Cut"},
               {"components", {{{"type", "TimelinePlayer"}, {"duration", duration}, {"tracks", std::move(tracks)}}}}}}}};
        EXPECT_TRUE(LoadScene(scene)) << log.Dump();
        return *FindComponent<TimelinePlayer>("Cut");
    }

    Transform& CameraTransform() { return Find("Rig/Camera")->GetTransform(); }
    float FieldOfView() { return FindComponent<Camera>("Rig/Camera")->fieldOfView; }
    // This reads the world position because the door's track keys "position", while the camera's
    // keys "localPosition".
    Vector3 DoorPosition() { return Find("Door")->GetTransform().Position(); }
};

TEST_F(TimelinePlayerTest, PlaysEveryTrackOverItsDurationAndLogsStartAndEnd) {
    TimelinePlayer& cut = Load(Clip());
    // One and a half seconds pass without Play, enough to have moved every track of the clip had
    // it been running.
    Step(3, 0.5f);
    EXPECT_FALSE(cut.IsPlaying());
    EXPECT_EQ(DoorPosition(), (Vector3{9, 9, 9})) << "nothing moves before Play";

    cut.Play();
    EXPECT_TRUE(cut.IsPlaying());
    EXPECT_TRUE(log.Contains("timeline: Cut started"));
    // The door's first key is at 1 s, but its value already applies at time 0.
    EXPECT_EQ(DoorPosition(), (Vector3{0, 0, 0})) << "Play poses the first keys at once";

    struct Case {
        float at;
        float height;
        float yaw;
        float fov;
        float doorX;
    };
    // At 0.5 s the camera has risen 0.5 / 2 * 4 = 1, turned 45 and narrowed from 60 by 7.5 to
    // 52.5. At 1.5 s the door is half way between its keys at 1 s and 2 s, so x is 1. At 2 s
    // everything stands on its last key.
    const std::vector<Case> cases = {{0.5f, 1, 45, 52.5f, 0}, {1.5f, 3, 90, 37.5f, 1}, {2, 4, 90, 30, 2}};
    float t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Steps are counted from the previous case, giving 2, 4 and 2 frames. Adding 0.5 rounds to
        // the nearest count, so a float just under a whole number does not lose a frame.
        Step(static_cast<int>((c.at - t) / 0.25f + 0.5f), 0.25f);
        t = c.at;
        EXPECT_NEAR(CameraTransform().LocalPosition().y, c.height, 1e-4);
        EXPECT_NEAR(CameraTransform().LocalEulerAngles().y, c.yaw, 1e-3);
        EXPECT_NEAR(FieldOfView(), c.fov, 1e-4);
        EXPECT_NEAR(DoorPosition().x, c.doorX, 1e-4);
    }
    // The frame that reaches the full duration poses the last keys and ends the clip, so both hold
    // after the same Step.
    EXPECT_FALSE(cut.IsPlaying());
    EXPECT_EQ(log.Count("timeline: Cut ended"), 1);

    // Ended: a long frame neither moves anything nor logs again.
    Find("Door")->GetTransform().SetPosition({5, 5, 5});
    Step(4, 0.5f);
    EXPECT_EQ(DoorPosition(), (Vector3{5, 5, 5}));
    EXPECT_EQ(log.Count("timeline: Cut ended"), 1);
}

TEST_F(TimelinePlayerTest, RunsOnScaledTimeAndPlayRestartsIt) {
    TimelinePlayer& cut = Load(Clip());
    cut.Play();
    Step(2, 0.5f);  // 1 s in
    Time::SetTimeScale(0);
    // Ten frames of half a second would finish the clip twice over if it ran on real time.
    Step(10, 0.5f);
    EXPECT_TRUE(cut.IsPlaying());
    EXPECT_NEAR(cut.Time(), 1, 1e-5) << "a stopped game holds the cut-scene";
    Time::SetTimeScale(1);

    // The player is still running at 1 s here, so this covers Play on a playing timeline: it
    // rewinds, poses the first keys and logs a second start.
    cut.Play();
    EXPECT_NEAR(CameraTransform().LocalPosition().y, 0, 1e-5) << "Play again starts over";
    // 1.5 s into the restart is still short of 2 s. Had the earlier second been carried over, the
    // clip would have ended by now.
    Step(3, 0.5f);
    EXPECT_TRUE(cut.IsPlaying()) << "the restart has its full duration";
    Step(1, 0.5f);
    EXPECT_FALSE(cut.IsPlaying());
    EXPECT_EQ(log.Count("timeline: Cut started"), 2);
}

TEST_F(TimelinePlayerTest, BrokenTracksAreReportedAndLeftOutWhileTheRestPlays) {
    struct Case {
        const char* name;
        json track;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"no keys", Track("Door", "localScale", json::array()), "has no keys"},
        {"keys out of order", Track("Door", "localScale", {Key(1, {1, 1, 1}), Key(0, {2, 2, 2})}), "has keys out of time order"},
        {"no camera", Track("Door", "fieldOfView", {Key(0, {10, 0, 0})}), "keys a field of view on an object without a Camera"},
        {"no target", {{"target", nullptr}, {"property", "position"}, {"keys", {Key(0, {1, 1, 1})}}}, "has no target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The error expected below must come from this case, not from the one before it.
        log.Clear();
        // The broken track comes first, which fixes its reported index at 0 and shows that the
        // sound track after it is still reached.
        json tracks = {c.track, Track("Rig/Camera", "localPosition", {Key(0, {0, 1, 0}), Key(1, {0, 2, 0})})};
        TimelinePlayer& cut = Load(tracks, 1);
        // The fault is already logged once the scene has loaded, before Play.
        EXPECT_TRUE(log.Contains(std::string("timeline: track 0 of Cut#TimelinePlayer ") + c.fault, LogLevel::Error))
            << log.Dump();
        EXPECT_FALSE(log.Contains("track 1", LogLevel::Error));
        cut.Play();
        Step(2, 0.5f);
        EXPECT_NEAR(CameraTransform().LocalPosition().y, 2, 1e-5);
        // The track with keys out of order carries a scale of 2, so a scale still at 1 shows that
        // it was not applied.
        EXPECT_EQ(Find("Door")->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
        EXPECT_FALSE(cut.IsPlaying());
    }
}

TEST_F(TimelinePlayerTest, PlayedOnAnInactiveObjectStillChecksItsTracks) {
    const json scene = {
        {"objects",
         {{{"name", "Door"}},
          {{"name", "Cut"},
           {"active", false},
           {"components",
            {{{"type", "TimelinePlayer"},
              {"duration", 1},
              {"tracks", {Track("Door", "localScale", json::array()), Track("Door", "position", {Key(0, {3, 0, 0})})}}}}}}}}};
    ASSERT_TRUE(LoadScene(scene)) << log.Dump();
    TimelinePlayer& cut = *FindComponent<TimelinePlayer>("Cut");
    // No frame is stepped after this: by the time Play returns, the faulty track must be reported
    // and the good one must have posed the door at its first key.
    cut.Play();
    EXPECT_TRUE(log.Contains("has no keys", LogLevel::Error));
    EXPECT_EQ(Find("Door")->GetTransform().Position(), (Vector3{3, 0, 0}));
}

}  // namespace
