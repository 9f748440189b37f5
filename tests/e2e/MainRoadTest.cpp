// The main road of a chapter scene, played only through the screen: the stick, the look panel and
// the buttons, found by path and touched at the centre of their rectangles, and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "common/PlayerState.h"
#include "core/controls/Crosshair.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/Localization.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Renderer.h"
#include "platform/services/PhoneServices.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/MainRoadRig.h"
#include "tests/e2e/RoadFixture.h"
#include "ui/Conversation.h"
#include "world/items/ItemManager.h"

namespace {

using namespace engine;
using game::PlayerState;
using namespace main_road;

// The tests find what they touch by these scene paths, so a move or rename in the scene has to be
// followed here.
constexpr const char* kStick = "Rig/Canvas/Controls/Stick";
constexpr const char* kJump = "Rig/Canvas/Controls/PlayerPanel/Jump";
constexpr const char* kSprint = "Rig/Canvas/Controls/PlayerPanel/Sprint";
constexpr const char* kPickUp = "Rig/Canvas/Controls/PlayerPanel/PickUp";
constexpr const char* kLook = "Rig/Canvas/Look";
constexpr const char* kDeadScreen = "Rig/Canvas/Dead";
constexpr const char* kRevive = "Rig/Canvas/Dead/Revive";
constexpr const char* kNotice = "Rig/Canvas/PopUp/Notice";
constexpr const char* kOffer = "Rig/Canvas/PopUp/Panel";
constexpr const char* kWatch = "Rig/Canvas/PopUp/Panel/Watch";

// Boots the MainRoad scene for each test, either as the content folder gives it or, when the
// advertising flag is set, with an edited copy. Tests act through the stick, taps and Act(), and
// the helpers below read the outcome from the live components.
class MainRoadTest : public RoadFixture {
protected:
    // The base fixture drives these two: the stick for walking, the look panel for LookDrag().
    MainRoadTest() : RoadFixture(kStick, kLook) {}

    void SetUp() override {
        // Comes before Boot because the scene names these component types, among them the chapter
        // script and its respawn handlers.
        main_road::RegisterTypes();
        // The callback captures this to read the advertising flag; with the flag off it returns at
        // once and the scene stays as the folder has it.
        Boot(kScene, [this](Content& c) {
            if (!advertising) return;
            // The advertising build of the same scene: paid buttons go through rewarded
            // advertisements, and hint offers come every few seconds.
            nlohmann::json scene = ReadJson(kData / "scenes/MainRoad.json");
            // Merges two settings into the first component of "Ads" and leaves its other fields
            // alone, so the component must stay first in the scene.
            for (auto& object : scene["objects"])
                if (object["name"] == "Ads") object["components"][0].update({{"canShowAds", true}, {"timeShowAds", kOfferSeconds}});
            // The same path as the folder's scene, so this edited copy is the one that gets
            // loaded.
            c.AddFile("scenes/MainRoad.json", scene);
        });
    }

    // --- what the scene shows ---

    game::InputControl& Hub() { return *FindComponent<game::InputControl>("Rig/Canvas/Controls"); }
    main_road::MainRoadChapter& Chapter() { return *FindComponent<main_road::MainRoadChapter>("Chapter"); }
    Transform& Body() { return Walker().GetTransform(); }
    Vector3 Where() { return Body().Position(); }
    PlayerState Mode() { return Walker().playerState; }
    const std::vector<int>& KeyCounts() { return FindComponent<game::ItemManager>("Rig/Game")->items; }
    // The list is indexed by key id and may be shorter than the id asked for: with two entries, id
    // 2 gives 0 instead of reading past the end.
    int KeyCount(int id) { return id < static_cast<int>(KeyCounts().size()) ? KeyCounts()[static_cast<size_t>(id)] : 0; }
    std::string TextOf(const std::string& path) { return FindComponent<Text>(path)->text; }
    // An empty name means no clip is set, so a comparison with a track fails cleanly instead of
    // following a null pointer.
    std::string MusicClip() {
        const AudioClipPtr& clip = FindComponent<AudioSource>("Rig/Audio/Music")->Clip();
        return clip ? clip->Name() : "";
    }

    // Written into the scene as the offer interval and also used to count the frames to wait, so
    // the two can't drift apart.
    static constexpr float kOfferSeconds = 5;
    // Has to be set before SetUp, which reads it while the scene is being prepared.
    bool advertising = false;
};

// The same road with advertising on: every paid button waits for a rewarded advertisement.
class MainRoadAdsTest : public MainRoadTest {
protected:
    // Early enough: gtest builds the whole fixture before it calls SetUp, and the base's initial
    // false is already in place.
    MainRoadAdsTest() { advertising = true; }

    // The reader's light is its second material; "-" stands for a renderer that has fewer than
    // two.
    std::string Indicator() {
        const auto& materials = FindComponent<Renderer>("Reader")->SharedMaterials();
        return materials.size() < 2 ? "-" : materials[1]->Name();
    }
    // Counts shows since the record began, so tests look at the difference across a tap.
    int Shows() { return PhoneServices::Current().Record().Count("mediation.rewarded.show"); }
    bool MusicPlaying() { return FindComponent<AudioSource>("Rig/Audio/Music")->IsPlaying(); }
};

// A single journey in the order of the scene: each block begins where the last one left the body,
// and the sprint bought early is still running after the revive.
TEST_F(MainRoadTest, WalkSprintJumpRideSwimClimbPickUpDieAndRevive) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    // The yardstick for the distance checks: 20 frames of walking should cover 20 of these steps,
    // sprinting one and a half times as much.
    const float walk = Walker().speed * kFrame;  // metres per physics step
    game::Conversation& conversation = *FindComponent<game::Conversation>("Rig/Canvas/HUD/Conversation");

    // The chapter opens on step 1 and its objective.
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Step1"); }));
    EXPECT_EQ(Chapter().step, 1);
    // Step1 sets objective OC100; this is the text shown for it, so the check covers the string
    // lookup as well as the step.
    EXPECT_EQ(TextOf("Rig/Canvas/HUD/Objective"), "Tìm chìa khóa");
    EXPECT_EQ(MusicClip(), "track0");
    EXPECT_FALSE(Shown(kPickUp)) << "nothing to pick up in sight";

    {
        SCOPED_TRACE("walk");
        HoldStick({0, 1});
        // Leaves the start of the walk out of the measured stretch.
        Frames(3);
        const Vector3 from = Where();
        Frames(20);
        EXPECT_NEAR(Where().z - from.z, 20 * walk, 0.02f);
        EXPECT_NEAR(Where().x, 0, 1e-3f);
        EXPECT_TRUE(Walker().isGround);
        EXPECT_EQ(Mode(), PlayerState::OnGround);
        // The stick is pushed fully forward, and the animator gets that same value.
        EXPECT_FLOAT_EQ(Walker().animator->GetFloat("Forward"), 1);
    }
    {
        SCOPED_TRACE("sprint");
        const int clicks = Plays("click");
        Tap(kSprint);
        EXPECT_TRUE(Hub().isSprint) << "with advertising off the reward arrives at once";
        EXPECT_EQ(Plays("click"), clicks + 1);
        EXPECT_TRUE(Shown("Rig/Canvas/Controls/SprintFx"));
        EXPECT_TRUE(Shown("Rig/Canvas/Controls/Countdown"));
        Frames();
        const Vector3 from = Where();
        Frames(20);
        // The tolerance is wider than for walking, as the distance is longer.
        EXPECT_NEAR(Where().z - from.z, 20 * walk * 1.5f, 0.03f);
        const float left = FindComponent<Image>("Rig/Canvas/Controls/Countdown")->fillAmount;
        // After little more than 20 frames the countdown must have started to shrink but be far
        // from empty.
        EXPECT_GT(left, 0.5f);
        EXPECT_LT(left, 1);
    }
    {
        SCOPED_TRACE("jump");
        ReleaseStick();
        Frames(2);
        const Vector3 spot = Where();
        Frames(2);
        // The jump is measured against this spot, so the body has to be at rest first, or leftover
        // walking would count as part of it.
        ASSERT_EQ(Where(), spot) << "the body stops with the stick";
        bool pressed = false;
        // The press is short and isJump is false again after the landing, so it is sampled while
        // the tap is being played.
        ASSERT_TRUE(Act({{"tap", kJump}}, [&] { pressed = pressed || Hub().isJump; }));
        EXPECT_TRUE(pressed);
        float peak = spot.y;
        // Without this flag the wait could end at once, with the body still standing on the ground
        // before take-off.
        bool left = false;
        ASSERT_TRUE(FramesUntil([&] {
            peak = std::max(peak, Where().y);
            left = left || !Walker().isGround;
            return left && Walker().isGround;
        }));
        EXPECT_FALSE(Hub().isJump);
        // Speed squared over twice gravity: 100 / 20 = 5. The check at 4.5 leaves half a metre for
        // stepping and for the frame in which the peak is read.
        EXPECT_GT(peak, spot.y + 4.5f) << "a jump of 10 m/s against 10 m/s² rises 5 m";
        EXPECT_NEAR(Where().y, spot.y, 0.05f);
        EXPECT_NEAR(Where().z, spot.z, 1e-3f);
        EXPECT_EQ(Plays("jump"), 1);
    }
    {
        SCOPED_TRACE("ride the platform");
        Transform& platform = Find("Platform")->GetTransform();
        TweenAnimation& ride = *FindComponent<TweenAnimation>("Platform");
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return ride.CurrentTween().IsPlaying(); })) << "stepping on its pad starts it";
        ReleaseStick();
        Frames();
        // The platform carries the body by becoming its parent, so from here the local position
        // tells whether it slides.
        ASSERT_EQ(Body().Parent(), &platform);
        const Vector3 aboard = Body().LocalPosition();
        // The top lies 0.1 above the platform's origin, and the controller keeps its skin width
        // clear of the surface.
        EXPECT_NEAR(aboard.y, 0.1f + Walker().characterController->skinWidth, 1e-3f) << "standing on its top";
        // The tween is awaited to its end, so the next checks see the platform at its final place.
        ASSERT_TRUE(FramesUntil([&] { return !ride.CurrentTween().IsPlaying(); }));
        Frames();
        EXPECT_NEAR(platform.Position().x, 10, 1e-3f);
        EXPECT_EQ(Body().Parent(), &platform);
        EXPECT_NEAR((Body().LocalPosition() - aboard).Magnitude(), 0, 1e-3f) << "carried, not sliding";
        // The world position is the platform's 10 plus the place the body took when it stepped on.
        EXPECT_NEAR(Where().x, 10 + aboard.x, 1e-3f);
    }
    {
        SCOPED_TRACE("swim");
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return Mode() == PlayerState::Swimming; }));
        // Entering the water must undo the parenting, or the swimmer would still hang on the
        // platform.
        EXPECT_EQ(Body().Parent(), nullptr) << "off the platform";
        EXPECT_TRUE(Walker().isUnderWater);
        EXPECT_EQ(MusicClip(), "track3");
        Frames();
        EXPECT_TRUE(Shown("Body/FxSwim"));
        // Where the water was entered, to prove afterwards that the body swam across and wasn't
        // simply put back on the ground.
        const float entered = Where().z;
        ASSERT_TRUE(FramesUntil([&] { return Mode() == PlayerState::OnGround; })) << "out on the far side";
        EXPECT_FALSE(Walker().isUnderWater);
        EXPECT_FALSE(Shown("Body/FxSwim"));
        EXPECT_GT(Where().z, entered + 5);
        ReleaseStick();
        // The change back isn't immediate, so the clip is awaited, unlike the swimming track,
        // which is checked at once.
        ASSERT_TRUE(FramesUntil([&] { return MusicClip() == "track0"; }, 60)) << "the chapter music after a fade";
    }
    {
        SCOPED_TRACE("climb");
        HoldStick({0, 1});
        // The stick is still pushed the same way; touching the climbable surface is what changes
        // its meaning from forward to up.
        ASSERT_TRUE(FramesUntil([&] { return Mode() == PlayerState::Climb; }));
        const Vector3 foot = Where();
        Frames(5);
        EXPECT_GT(Where().y, foot.y + 0.5f) << "the stick pushed up climbs";
        // Height is gained while z stays within 0.2, so the body goes up the surface and not
        // through it.
        EXPECT_NEAR(Where().z, foot.z, 0.2f);
        // Both are needed: the mode shows that climbing has ended, isGround that the body has
        // something under it.
        ASSERT_TRUE(FramesUntil([&] { return Mode() == PlayerState::OnGround && Walker().isGround; }));
        ReleaseStick();
        Frames(2);
        // The ground probe holds a landing body anywhere up to a quarter metre above the top.
        EXPECT_GT(Where().y, 3);
        EXPECT_LT(Where().y, 3.35f);
        // Proves that the body is over the top and on the far side of the edge, not back at the
        // foot.
        EXPECT_GT(Where().z, 32);
    }
    {
        SCOPED_TRACE("aim and pick up");
        ASSERT_TRUE(Shown("KeyA"));
        ASSERT_FALSE(Shown(kPickUp));
        // Taken from the eye to the key's model, because the aim starts at the camera and not at
        // the body's feet.
        const Vector3 to = Find("KeyA/Model")->GetTransform().Position() - Find("Body/Eye")->GetTransform().Position();
        // Heading 0 looks along +z, so x comes first in atan2: an offset of (1, 0, 1) gives 45
        // degrees.
        const float yaw = std::atan2(to.x, to.z) * Mathf::kRad2Deg;
        // Positive is upward: a target one metre down and one metre ahead gives -45.
        const float pitchUp = std::atan2(to.y, std::hypot(to.x, to.z)) * Mathf::kRad2Deg;
        // Degrees are turned into pixels of drag. DeltaAngle takes the short way round, so going
        // from 350 to 10 is a drag of 20 degrees and not of -340.
        LookDrag({Mathf::DeltaAngle(Body().EulerAngles().y, yaw) / kDegreesPerPixel, 0});
        EXPECT_NEAR(Mathf::DeltaAngle(Body().EulerAngles().y, yaw), 0, 0.01f);
        EXPECT_FALSE(Shown(kPickUp)) << "level, the ray passes over the key";
        // The heading is already right, so a purely vertical drag brings the key under the
        // crosshair and the button appears.
        LookDrag({0, pitchUp / kDegreesPerPixel});
        ASSERT_TRUE(Shown(kPickUp));
        EXPECT_EQ(game::Crosshair::ins->Item.Get(), Find("KeyA"));
        EXPECT_TRUE(Shown("Rig/Canvas/CrosshairSensor"));

        const int clicks = Plays("click");
        Tap(kPickUp);
        EXPECT_FALSE(Shown("KeyA"));
        EXPECT_EQ(KeyCount(1), 1);
        // Key ids are counted apart: taking KeyA must raise only count 1.
        EXPECT_EQ(KeyCount(2), 0);
        EXPECT_TRUE(Shown("KeyB"));
        EXPECT_EQ(Plays("click"), clicks + 1) << "the key's own sound";
        Frames();
        EXPECT_FALSE(Shown(kPickUp)) << "nothing left under the crosshair";

        // The key's success event reached the chapter: a voiced line, then step 2 and its check.
        ASSERT_TRUE(FramesUntil([&] { return conversation.key == "CC101" && conversation.isDisplay; }));
        EXPECT_EQ(TextOf("Rig/Canvas/HUD/Conversation"), "Một chiếc chìa khóa. Giờ đến cánh cửa.");
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Step2"); }));
        EXPECT_EQ(TextOf("Rig/Canvas/HUD/Objective"), "Mở cửa");
        // Step 2 asks for a delayed check of one second, and that check brings on step 3 without
        // further input.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Step3"); }));
        EXPECT_EQ(Chapter().step, 3);
        EXPECT_EQ(Plays("CC101"), 1);
    }
    {
        SCOPED_TRACE("fall into the dead zone");
        HoldStick({0, 1});
        // The stick carries the body forward off the top; no other input is needed to reach the
        // zone.
        ASSERT_TRUE(FramesUntil([&] { return ThePlayer().isDie; }));
        EXPECT_FALSE(Walker().canControl);
        EXPECT_FALSE(Walker().characterController->Enabled());
        EXPECT_EQ(MusicClip(), "track1") << "the death music starts at once";
        EXPECT_FALSE(Shown(kDeadScreen)) << "the screen waits for its delay";
        EXPECT_EQ(Time::TimeScale(), 1);
        // A short limit: the fall has a brief delay, but the screen must follow within five
        // frames.
        ASSERT_TRUE(FramesUntil([&] { return Shown(kDeadScreen); }, 5));
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_TRUE(FindComponent<AudioSource>("Rig/Audio/Music")->IsPlaying()) << "the death screen keeps the music";
        ReleaseStick();
        // Game time stands still, so ten more frames may not move the body at all; the comparison
        // is exact.
        const Vector3 frozen = Where();
        Frames(10);
        EXPECT_EQ(Where(), frozen);
        EXPECT_TRUE(Shown(kDeadScreen));
    }
    {
        SCOPED_TRACE("revive");
        Tap(kRevive);
        EXPECT_FALSE(Shown(kDeadScreen));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_FALSE(ThePlayer().isDie);
        // The death state is cleared by the tap itself, while the respawn handler is reached a
        // little later, hence the wait before the position is checked.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Revive0"); }, 5));
        const Transform& respawn = Find("Points/Respawn0")->GetTransform();
        EXPECT_NEAR((Where() - respawn.Position()).Magnitude(), 0, 1e-3f);
        EXPECT_TRUE(Quaternion::Approx(Body().Rotation(), respawn.Rotation()));
        // Index 0 goes with Revive0 and the first respawn point: the later checkpoint hasn't been
        // reached in this run.
        EXPECT_EQ(FindComponent<main_road::MainRoadRevive>("Chapter")->index, 0);
        EXPECT_TRUE(Walker().canControl);
        EXPECT_TRUE(Walker().characterController->Enabled());

        // Control is back: the stick walks the body the way the respawn point faces.
        HoldStick({0, 1});
        Frames(10);
        // The respawn point faces -z, so walking forward makes z smaller, by more than a metre in
        // ten frames.
        EXPECT_LT(Where().z, respawn.Position().z - 1);
        EXPECT_FALSE(ThePlayer().isDie);
        ReleaseStick();
    }
    {
        SCOPED_TRACE("the sprint runs out");
        ASSERT_TRUE(Hub().isSprint) << "the death screen stopped its clock";
        // The limit is generous because most of the bought time may be left: only frames with
        // running game time used it up.
        ASSERT_TRUE(FramesUntil([&] { return !Hub().isSprint; }, 800));
        EXPECT_FALSE(Shown("Rig/Canvas/Controls/SprintFx"));
        EXPECT_FALSE(Shown("Rig/Canvas/Controls/Countdown"));
        Frames();  // the body takes its speed before the clock runs in the same update
        EXPECT_FLOAT_EQ(Walker().currentspeed, Walker().speed);
    }
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

// Runs on the advertising build, where both paid buttons must wait for a reward. The last block
// reads the whole audio trace, so adding or removing a tap above changes the list it expects.
TEST_F(MainRoadAdsTest, PaidHintKeyAndCardReaderPaidReviveOnPooledSounds) {
    ASSERT_FALSE(log.HasErrors()) << log.Dump();
    // The interval in frames, from the same constant that was written into the scene.
    const int framesPerOffer = static_cast<int>(kOfferSeconds / kFrame);
    {
        SCOPED_TRACE("the hint offer after its interval");
        // Stops ten frames short and then allows twenty more, so the notice must come within about
        // ten frames of its interval.
        Frames(framesPerOffer - 10);
        EXPECT_FALSE(Shown(kNotice)) << "not before the interval";
        ASSERT_TRUE(FramesUntil([&] { return Shown(kNotice); }, 20));
        EXPECT_EQ(Plays("popupnotice"), 1);
        EXPECT_EQ(Time::TimeScale(), 1) << "the notice runs on scaled time";
        ASSERT_TRUE(FramesUntil([&] { return Shown(kOffer); }, 60));
        EXPECT_FALSE(Shown(kNotice));
        // While the offer is open, game time and music both stop; both must come back once the
        // reward has arrived.
        EXPECT_EQ(Time::TimeScale(), 0);
        EXPECT_FALSE(MusicPlaying());
        EXPECT_EQ(TextOf("Rig/Canvas/PopUp/Panel/Title"), "Tìm chìa khóa thứ hai");
        EXPECT_EQ(TextOf("Rig/Canvas/PopUp/Panel/Watch/Label"), "Xem quảng cáo");
        EXPECT_EQ(FindComponent<Image>("Rig/Canvas/PopUp/Panel/Picture")->sprite, "hintKey");

        const int shows = Shows();
        Tap(kWatch);
        EXPECT_EQ(Shows(), shows + 1);
        EXPECT_FALSE(log.Contains("MainRoad: Callback0")) << "the reward waits for the advertisement";
        // Callback0 is the chapter's reward handler; its log line proves that the advertisement
        // ran through to the reward.
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Callback0"); }, 60));
        EXPECT_FALSE(Shown(kOffer));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_TRUE(MusicPlaying());
        // A full interval and a margin with game time running: if offers were still on, the next
        // notice would be up by now.
        Frames(framesPerOffer + 20);
        EXPECT_FALSE(Shown(kNotice)) << "the reward switched further offers off";
    }
    {
        SCOPED_TRACE("a refusal, then the second key opens the card reader");
        // Brings the reader and the second key within reach; the aiming steps below only turn the
        // view.
        ASSERT_TRUE(Act({{"walkTo", {0, 0.05, 6.5}}, {"within", 0.3}}));
        EXPECT_GT(Where().z, 6);
        Frames(2);
        ASSERT_TRUE(Act({{"aimAt", "Reader"}}));
        ASSERT_TRUE(Shown(kPickUp));
        EXPECT_EQ(game::Crosshair::ins->Item.Get(), Find("Reader"));
        // The starting light, so the change after the refusal can be told apart from the initial
        // state.
        EXPECT_EQ(Indicator(), "ReaderOff");
        Tap(kPickUp);
        EXPECT_EQ(Plays("defeat"), 1);
        EXPECT_EQ(Plays("error"), 1);
        EXPECT_FALSE(log.Contains("MainRoad: lock opened"));
        // The refusal starts a blink, so the light is awaited until it settles and not read at
        // once.
        ASSERT_TRUE(FramesUntil([&] { return Indicator() == "ReaderOn"; }, 40)) << "the blink ends on the light";
        EXPECT_TRUE(Shown(kPickUp)) << "a refused reader stays in reach";

        ASSERT_TRUE(Act({{"aimAt", "KeyB"}}));
        // Makes sure the tap below takes the key and not the reader, which was under the crosshair
        // until now.
        ASSERT_EQ(game::Crosshair::ins->Item.Get(), Find("KeyB"));
        Tap(kPickUp);
        EXPECT_FALSE(Shown("KeyB"));
        EXPECT_EQ(KeyCount(2), 1);

        ASSERT_TRUE(Act({{"aimAt", "Reader"}}));
        ASSERT_EQ(game::Crosshair::ins->Item.Get(), Find("Reader"));
        Tap(kPickUp);
        // This line comes from the chapter's OnLockOpened, so it proves that the success event is
        // wired through the scene.
        EXPECT_TRUE(log.Contains("MainRoad: lock opened"));
        EXPECT_EQ(Plays("success"), 1);
        EXPECT_EQ(Indicator(), "ReaderDone");
        EXPECT_EQ(KeyCount(2), 1) << "keys are counted, not used up";
        // The pick-up button follows the crosshair's next update, so time has to pass before it is
        // checked.
        Frames();
        EXPECT_FALSE(Shown(kPickUp)) << "an open reader is out of reach";
    }
    {
        SCOPED_TRACE("a fall into the pit and a paid revive");
        // Turns towards the pit first, since the stick walks the body the way it faces.
        ASSERT_TRUE(Act({{"lookAt", "Pit"}}));
        HoldStick({0, 1});
        ASSERT_TRUE(FramesUntil([&] { return ThePlayer().isDie; }));
        ASSERT_TRUE(FramesUntil([&] { return Shown(kDeadScreen); }, 60));
        ReleaseStick();
        EXPECT_EQ(Time::TimeScale(), 0);

        // The hint has already shown one advertisement, so the revive is counted from here.
        const int shows = Shows();
        Tap(kRevive);
        EXPECT_EQ(Shows(), shows + 1);
        EXPECT_TRUE(Shown(kDeadScreen)) << "the revive waits for the reward";
        EXPECT_TRUE(ThePlayer().isDie);
        ASSERT_TRUE(FramesUntil([&] { return log.Contains("MainRoad: Revive0"); }, 60));
        EXPECT_FALSE(Shown(kDeadScreen));
        EXPECT_EQ(Time::TimeScale(), 1);
        EXPECT_FALSE(ThePlayer().isDie);
        EXPECT_NEAR((Where() - Find("Points/Respawn0")->GetTransform().Position()).Magnitude(), 0, 1e-3f);
        EXPECT_TRUE(Walker().canControl);
    }
    {
        SCOPED_TRACE("the sound cues played on pooled sound objects");
        std::vector<std::string> cues;
        std::set<std::string> objects;
        for (const auto& e : AudioSystem::Current().Trace().Entries()) {
            // Only starts of sounds count as cues; other trace events, such as stops, would spoil
            // the order.
            if (e.event != AudioEvent::Play && e.event != AudioEvent::PlayOneShot) continue;
            // rfind at position 0 is a starts-with test: it drops "track1" and "CC101" but keeps
            // "click".
            if (e.clip.rfind("track", 0) == 0 || e.clip.rfind("CC", 0) == 0) continue;  // music and voice
            cues.push_back(e.clip);
            // A set, so an object that played several cues is counted once; the last check depends
            // on that.
            objects.insert(e.objectPath);
            EXPECT_EQ(e.objectPath.rfind("Rig/Audio/Sfx/SoundObject", 0), 0u) << e.Line();
        }
        // The full list in playing order: a missing, doubled or misplaced cue fails, from the
        // notice to the click of the revive.
        EXPECT_EQ(cues, (std::vector<std::string>{"popupnotice", "click", "defeat", "error", "click", "click", "success",
                                                  "click"}));
        // With eight cues, at most seven different objects may appear, so at least one was used
        // twice.
        EXPECT_LT(objects.size(), cues.size()) << "finished sound objects are reused";
    }
    // Also covers errors logged during the waits, where no single check would notice them.
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
