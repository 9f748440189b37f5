#include <gtest/gtest.h>

#include <vector>

#include "platform/Object.h"
#include "platform/Time.h"
#include "tests/world/WorldScene.h"
#include "world/games/NoteLane.h"
#include "world/games/RhythmGame.h"
#include "world/games/RhythmGameTutorial.h"

using namespace engine;
using namespace world_test;
using game::NoteLane;
using game::RhythmGame;
using game::RhythmGameTutorial;

namespace {

// One lane: the marker at x 0 and the miss line at x -1 (a hit window of 1), notes placed at
// lane-local x, moving toward -x at `speed` units a second.
struct LaneSpec {
    // Listed in the order they are to be hit, since the lane's index counts through them from 0.
    std::vector<float> notes;
    // Zero holds the lane still, which lets a tap be judged at an exact distance.
    float speed = 10;
    bool active = true;
};

class RhythmGameTest : public WorldScene {
protected:
    void LoadGame(const std::vector<LaneSpec>& lanes) {
        // "Check" has no position and so stands at the root's origin. "Dead" is 1 to its left, and
        // that gap is the hit window.
        json children = json::array({{{"name", "Check"}}, {{"name", "Dead"}, {"position", {-1, 0, 0}}}});
        json laneRefs = json::array();
        for (size_t l = 0; l < lanes.size(); ++l) {
            const std::string name = "Lane" + std::to_string(l), path = "Piano/" + name;
            json notes = json::array(), refs = json::array(), sfx = json::array();
            for (size_t n = 0; n < lanes[l].notes.size(); ++n) {
                notes.push_back({{"name", "N" + std::to_string(n)}, {"position", {lanes[l].notes[n], 0, 0}}});
                refs.push_back(path + "/N" + std::to_string(n));
                // Even notes click and odd ones jump, so the recorded sound tells which kind of
                // note was taken.
                sfx.push_back(n % 2 ? "jump" : "click");
            }
            // The direction is 3 long, yet the tests' timings fit a lane that moves `speed` units
            // a second, so only its heading may count. A note at 5 with speed 10 must reach the
            // marker after 0.5 s, not after a third of that.
            children.push_back({{"name", name},
                                {"active", lanes[l].active},
                                {"components",
                                 {{{"type", "NoteLane"},
                                   {"notes", refs},
                                   {"noteSfxs", sfx},
                                   {"defeatSfxs", "error"},
                                   {"rhythmGame", "Piano#RhythmGame"},
                                   {"direction", {-3, 0, 0}},
                                   {"noteCheck", "Piano/Check"},
                                   {"noteDead", "Piano/Dead"},
                                   {"speed", lanes[l].speed}}}},
                                {"children", notes}});
            laneRefs.push_back(path + "#NoteLane");
        }
        LoadWorld(json::array({{{"name", "Piano"},
                                {"position", {0, 40, 0}},
                                {"components",
                                 {{{"type", "AudioSource"}},
                                  {{"type", "RhythmGame"},
                                   {"noteLanes", laneRefs},
                                   {"audioSource", "Piano#AudioSource"},
                                   {"success", Note("success")},
                                   {"defeat", Note("defeat")}}}},
                                {"children", children}}}));
    }

    NoteLane& Lane(int l = 0) { return *FindComponent<NoteLane>("Piano/Lane" + std::to_string(l)); }
    RhythmGame& Game() { return *FindComponent<RhythmGame>("Piano"); }
    bool NoteShown(int l, int n) { return Shown("Piano/Lane" + std::to_string(l) + "/N" + std::to_string(n)); }
    // Starts at 0 and falls as the lane moves. With a note at 5 and the lane at -5.8, the note is
    // at -0.8, past the marker but short of the miss line.
    float LaneX(int l = 0) { return Lane(l).GetTransform().LocalPosition().x; }
};

// Taps at a time after the lane starts: what the judge makes of each.
TEST_F(RhythmGameTest, TapsAreJudgedByTheDistanceToTheMarker) {
    struct Case {
        const char* name;
        float noteAt;   // lane-local x of the only note
        float speed;
        float tapAfter; // seconds
        bool hit;
    };
    // At speed 10 the note at 5 is on the marker after 0.5 s, at -0.8 after 0.58 s and still at 4
    // after 0.1 s. The two cases with speed 0 test the edge of the window: a distance of exactly 1
    // hits and 1.5 does not.
    const Case cases[] = {
        {"on the marker", 5, 10, 0.5f, true},
        {"exactly the window away", 1, 0, 0, true},
        {"early, just outside the window", 1.5f, 0, 0, false},
        {"late, past the marker but before the miss line", 5, 10, 0.58f, true},
        {"early, far from the marker", 5, 10, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second note, at 20, keeps the lane unfinished after a hit, so no success can mix
        // with the result.
        LoadGame({{{c.noteAt, 20}, c.speed}});
        Seconds(c.tapAfter);
        // Drops what was recorded earlier, so that the exact lists compared below hold only what
        // follows the tap.
        ClearTraces();
        Lane().NoteTap();
        Step(1, kStepDt);
        if (c.hit) {
            EXPECT_EQ(Lane().index, 1);
            EXPECT_FALSE(NoteShown(0, 0));
            EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
            Seconds(1.5f);
            EXPECT_TRUE(Notes().empty());
        } else {
            EXPECT_EQ(Lane().index, 0);
            EXPECT_FALSE(Lane().canmove);
            EXPECT_EQ(Sounds(), std::vector<std::string>{"error"});
            // A failed tap blinks at once, without the slide back.
            const float x = LaneX();
            // The blinking lasts four times 0.25 s. At 0.9 s the defeat must still be pending, and
            // at 1.1 s it must have come.
            Seconds(0.9f);
            EXPECT_FLOAT_EQ(LaneX(), x);
            EXPECT_TRUE(Notes().empty());
            Seconds(0.2f);
            EXPECT_EQ(Notes(), std::vector<std::string>{"defeat"});
            EXPECT_FALSE(Shown("Piano"));
        }
    }
}

// A player who taps a frame after seeing a note in its window hits every note, at any frame rate:
// the window is judged on where the notes are, not on how many frames have passed.
TEST_F(RhythmGameTest, ATapOnANoteSeenInItsWindowHitsAtAnyFrameRate) {
    for (float fps : {24.0f, 30.0f, 60.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        LoadGame({{{5, 8, 11, 13}}});
        bool seen = false;
        for (int frame = 0; frame < static_cast<int>(2 * fps) && Lane().index < 4 && Lane().canmove; ++frame) {
            if (seen) Lane().NoteTap();
            seen = !seen && Lane().NoteInWindow();
            Step(1, 1.0f / fps);
        }
        EXPECT_EQ(Lane().index, 4);
        EXPECT_TRUE(Lane().canmove);
        EXPECT_FALSE(Lane().NoteInWindow()) << "no note is left to hit";
    }
}

TEST_F(RhythmGameTest, AMissedNoteSlidesBackBlinksAndFailsOnce) {
    LoadGame({{{5, 20}}});
    // The note passes the miss line (x -1) after 0.6 s.
    Seconds(0.62f);
    ASSERT_FALSE(Lane().canmove);
    // The note's local x does not change while the lane moves; adding the lane's offset gives its
    // place relative to the marker.
    const float missedAt = Find("Piano/Lane0/N0")->GetTransform().LocalPosition().x + LaneX();
    EXPECT_LT(missedAt, -1);
    // A tap during the slide is not judged: the note is not taken and nothing fails twice.
    Lane().NoteTap();
    Seconds(0.3f);
    // Slid back by the window: the missed note stands between the miss line and the marker.
    const float noteX = Find("Piano/Lane0/N0")->GetTransform().LocalPosition().x + LaneX();
    // The miss is noticed just past -1, so a slide of 1 ends just short of the marker: from -1.1,
    // say, to -0.1.
    EXPECT_GT(noteX, -1);
    EXPECT_LT(noteX, 0);
    EXPECT_EQ(Lane().index, 0);
    // Blinking: hidden, shown, hidden, shown, 0.25 s each.
    Seconds(0.1f);
    EXPECT_FALSE(NoteShown(0, 0));
    // A tap during the blinking must be ignored like the one during the slide. A second failure
    // would show up as a second "defeat" in the list below.
    Lane().NoteTap();
    Seconds(0.25f);
    EXPECT_TRUE(NoteShown(0, 0));
    Seconds(0.7f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"defeat"});
    EXPECT_FALSE(Shown("Piano"));
    // The failed lane is back at its start with its next note to hit from the first one.
    EXPECT_FLOAT_EQ(LaneX(), 0);
    EXPECT_EQ(Lane().index, 0);
}

TEST_F(RhythmGameTest, AFailedLaneRestartsWithItsNotesShownAndOtherLanesKeepTheirPlace) {
    // Lane 1's second note, at 40, would need 4.1 s to reach the miss line. The test runs for
    // about 2.1 s, so the only defeat can come from lane 0.
    LoadGame({{{5, 20}}, {{5, 40}}});
    // Both first notes are on their markers now, so each tap below is a hit.
    Seconds(0.5f);
    Lane(0).NoteTap();
    Lane(1).NoteTap();
    ASSERT_EQ(Lane(0).index, 1);
    Seconds(0.5f);
    Lane(0).NoteTap();  // early: its second note is still 10 away
    Seconds(1.1f);
    ASSERT_EQ(Notes(), std::vector<std::string>{"defeat"});
    EXPECT_TRUE(NoteShown(0, 0));
    EXPECT_TRUE(NoteShown(0, 1));
    EXPECT_EQ(Lane(0).index, 0);
    EXPECT_FLOAT_EQ(LaneX(0), 0);
    const float other = LaneX(1);
    EXPECT_EQ(Lane(1).index, 1);
    // Opened again, both lanes move: the failed one from its start, the other from where it was.
    Find("Piano")->SetActive(true);
    // No frame has run since the game was switched on, so the reopening itself has to let the
    // lanes move again.
    EXPECT_TRUE(Lane(0).canmove);
    EXPECT_TRUE(Lane(1).canmove);
    Step(1, kStepDt);
    EXPECT_LT(LaneX(1), other);
    EXPECT_LT(LaneX(0), 0);
}

TEST_F(RhythmGameTest, SuccessFollowsTheLastLaneByTwoSeconds) {
    // With one note each, a lane is finished by a single hit: the first after 0.5 s, the second
    // after 1 s.
    LoadGame({{{5}}, {{10}}});
    Seconds(0.5f);
    Lane(0).NoteTap();
    Seconds(0.5f);
    Lane(1).NoteTap();
    Step(1, kStepDt);
    EXPECT_EQ(Game().indexLaneComplete, 2);
    // The two waits bracket the delay: just under 2 s after the last hit nothing has come, and
    // just over 2 s the success is there.
    Seconds(1.9f);
    EXPECT_TRUE(Notes().empty());
    Seconds(0.2f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"success"});
    EXPECT_FALSE(Shown("Piano"));
}

// A lane finished before a loss elsewhere does not count a second time when the game reopens.
TEST_F(RhythmGameTest, AFinishedLaneCountsOnceAcrossReopenings) {
    LoadGame({{{5}}, {{20}}});
    Seconds(0.5f);
    Lane(0).NoteTap();
    // Lane 1's note is still 15 away from the marker.
    Lane(1).NoteTap();  // far too early: the game is lost
    Seconds(1.1f);
    ASSERT_EQ(Notes(), std::vector<std::string>{"defeat"});
    ASSERT_EQ(Game().indexLaneComplete, 1);
    Find("Piano")->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(Game().indexLaneComplete, 1);
    // This makes 3 s since the reopening. A second count for lane 0 would have completed the game
    // and sent "success" after 2 s. Lane 1 starts over, and its note crosses the miss line at 2.1
    // s, but the slide and a second of blinking hold back a new defeat until after this check.
    Seconds(2.5f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"defeat"});
}

TEST_F(RhythmGameTest, TheLessonStopsTimeUntilItsPromptIsTapped) {
    // The real lane starts hidden and the lesson shown; the tap on the prompt swaps them. The
    // lesson's own note is 2 from the marker and needs 0.2 s at speed 10.
    LoadWorld(json::array(
        {{{"name", "Piano"},
          {"position", {0, 40, 0}},
          {"components",
           {{{"type", "AudioSource"}},
            {{"type", "RhythmGame"}, {"noteLanes", {"Piano/Lane0#NoteLane"}}, {"audioSource", "Piano#AudioSource"}}}},
          {"children",
           {{{"name", "Check"}},
            {{"name", "Dead"}, {"position", {-1, 0, 0}}},
            {{"name", "Lane0"},
             {"active", false},
             {"components",
              {{{"type", "NoteLane"},
                {"notes", {"Piano/Lane0/N0"}},
                {"noteSfxs", {"click"}},
                {"rhythmGame", "Piano#RhythmGame"},
                {"noteCheck", "Piano/Check"},
                {"noteDead", "Piano/Dead"},
                {"speed", 10}}}},
             {"children", {{{"name", "N0"}, {"position", {30, 0, 0}}}}}},
            {{"name", "Lesson"},
             {"components",
              {{{"type", "RhythmGameTutorial"},
                {"rhythmGame", "Piano#RhythmGame"},
                {"note", "Piano/Lesson/Note"},
                {"noteSfx", "jump"},
                {"noteCheck", "Piano/Check"},
                {"speed", 10},
                {"TapButtonTutorial", "Prompt"},
                {"TapButton", "Tap"}}}},
             {"children", {{{"name", "Note"}, {"position", {2, 0, 0}}}}}}}}},
         {{"name", "Prompt"}, {"active", false}},
         {{"name", "Tap"}, {"active", false}}}));
    Seconds(0.1f);
    EXPECT_FALSE(Shown("Prompt"));
    Seconds(0.2f);
    ASSERT_TRUE(Shown("Prompt"));
    EXPECT_EQ(Time::TimeScale(), 0);
    // The note stands exactly on the marker, with no overshoot from the frame in which it arrived.
    EXPECT_FLOAT_EQ(Find("Piano/Lesson/Note")->GetTransform().Position().x, 0);
    FindComponent<RhythmGameTutorial>("Piano/Lesson")->NoteTap();
    // Nothing is stepped between the tap and these checks, so the call itself must restart time
    // and swap the objects.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Shown("Prompt"));
    EXPECT_TRUE(Shown("Tap"));
    EXPECT_FALSE(Shown("Piano/Lesson"));
    EXPECT_TRUE(Shown("Piano/Lane0"));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"jump"});
}

}  // namespace
