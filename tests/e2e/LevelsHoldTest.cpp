// The bundled chapter scenes hold their puzzles: a walk into a room before its way opens is
// refused by the navigation mesh, the body held against a shut door stays on its side, and once
// the door opens the same walk arrives. Each chapter is loaded as it ships, driven through the
// play driver, with the controls tutorial already done.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Play.h"
#include "app/PlayDriver.h"
#include "app/Runner.h"
#include "common/Constant.h"
#include "common/PlayerState.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Application.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/e2e/PlayToEnd.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/breakables/Broken.h"
#include "world/doors/DoubleDoor.h"

namespace {

using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kStick = "Rig/Canvas/Controls/Stick";

class LevelsHoldTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        EngineFixture::SetUp();
    }

    // `handOver`: the scene keeps the controls until a later step (chapter 4's player lies in the
    // cell until the drone has set the needle panel); the test hands them over as that step does.
    void Boot(const std::string& scene, bool handOver = false) {
        settings = engine::Content(GAME_CONTENT_DIR).Settings();
        Restart();
        content = std::make_shared<engine::Content>(GAME_CONTENT_DIR, settings);
        Engine().SetContent(content);
        engine::Prefs::Open(data_.Path());
        engine::Prefs::SetInt(game::Constant::isTutorial, 1);
        ASSERT_TRUE(Engine().Scenes().LoadNow(scene)) << log.Dump();
        // The chapter hands the controls over after its start-up (two seconds, or a lift's ride).
        auto controls = [this] {
            return Shown(kStick) && game::Player::ins && game::Player::ins->playerController->canControl;
        };
        Step(150, kFrame);
        for (int i = 0; i < 600 && !controls(); ++i) Step(1, kFrame);
        if (handOver) {
            game::UIManager::ins->OnControl(true);
            game::Player::ins->IsControl(true);
            Step(2, kFrame);
        }
        ASSERT_TRUE(controls()) << "the controls never came";
        // No hint offer stops the game while the walks run.
        FindComponent<game::PopUpChapter>("Chapter")->StopDisplayPopUp();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefs::Close();
        engine::Time::SetTimeScale(1);
        engine::Application::Reset();
    }

    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveInHierarchy();
    }

    // Plays the actions to their end on a fresh driver; the failure, or nothing when they succeed.
    std::optional<std::string> Act(const json& actions) {
        app::PlayDriver driver(app::Play{"levels", {}, {}, {}}, kFrame);
        const testing::AssertionResult result = e2e::PlayToEnd(driver, actions, 60 * 60, [this] { Step(1, kFrame); });
        if (result) return std::nullopt;
        return std::string(result.message());
    }

    std::optional<std::string> WalkTo(const json& target, float within = 1.5f) {
        return Act(json::array({{{"walkTo", target}, {"within", within}, {"timeout", 30}}}));
    }

    // Opens a door, or bursts a barricade.
    void Open(const std::string& door) {
        if (auto* barricade = FindComponent<game::Broken>(door)) {
            barricade->BreakIt();
            Step(30, kFrame);
            return;
        }
        game::Door* d = FindComponent<game::Door>(door);
        ASSERT_NE(d, nullptr) << door;
        d->OpenDoor();
        // Until the leaf is out of the way, after the sliding kinds' delay.
        const auto* sliding = dynamic_cast<game::DoubleDoor*>(d);
        Step(static_cast<int>((d->duration + (sliding ? sliding->timedelay : 0)) / kFrame) + 30, kFrame);
    }

    engine::Vector3 Body() { return game::Player::ins->playerController->GetTransform().Position(); }

    void Stand(engine::Vector3 at, float yaw) {
        game::Player::ins->PlayerTeleport(at, engine::Quaternion::Euler(0, yaw, 0));
        Step(2, kFrame);
    }

    void Push(engine::Vector2 direction, float seconds) {
        ASSERT_FALSE(Act(json::array(
            {{{"joystick", kStick}, {"direction", {direction.x, direction.y}}, {"seconds", seconds}}})));
    }

private:
    testing_support::TempDir data_;
};

// What a walk to `target` should do: be refused by the mesh, arrive within `within`, or find its
// path on the mesh (a burst barricade: its pieces are cleared by whoever walks through first).
enum class Then { Refused, Arrives, PathOpen };

struct Walk {
    json target;
    Then then;
    float within = 1.5f;
};

// Doors opened in order; after each, the walks that then must hold, from where the last walk
// ended or from `at` (past check points whose scenes would hold the walk up).
struct Stage {
    const char* open;  // a door's object, or nothing before the first
    std::vector<Walk> walks;
    std::optional<engine::Vector3> at = std::nullopt;
};

struct ChapterCase {
    const char* scene;
    std::vector<Stage> stages;
    bool handOver = false;
};

void PrintTo(const ChapterCase& c, std::ostream* os) {
    *os << c.scene;
}

class ChapterHoldTest : public LevelsHoldTest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterHoldTest, EachRoomOpensOnlyWithItsWay) {
    const ChapterCase& c = GetParam();
    Boot(c.scene, c.handOver);
    for (const Stage& stage : c.stages) {
        if (stage.open) Open(stage.open);
        if (stage.at) Stand(*stage.at, 0);
        for (const Walk& w : stage.walks) {
            SCOPED_TRACE(std::string(stage.open ? stage.open : "nothing") + " open, walk to " +
                         w.target.dump());
            if (w.then == Then::PathOpen) {
                std::vector<engine::Vector3> corners;
                const json& t = w.target;
                EXPECT_TRUE(Engine().GetSystem<engine::NavigationSystem>().FindPath(
                    Body(), {t[0].get<float>(), t[1].get<float>(), t[2].get<float>()}, corners));
                continue;
            }
            const std::optional<std::string> failure = WalkTo(w.target, w.within);
            if (w.then == Then::Arrives) {
                EXPECT_FALSE(failure) << *failure;
            } else {
                ASSERT_TRUE(failure) << "arrived";
                EXPECT_NE(failure->find("no path on the navigation mesh"), std::string::npos) << *failure;
            }
        }
    }
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error)) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, ChapterHoldTest,
    ::testing::Values(
        // The four rooms lie behind the drone door, the far side of the ravine behind the zipline
        // (its door opens from there once the wood stone is taken), the ending behind the exit.
        ChapterCase{"Chapter1",
                    {{nullptr,
                      {{"SuitRack", Then::Refused},
                       {"FireStone", Then::Refused},
                       {"LightStone", Then::Refused},
                       {"WoodStone", Then::Refused}}},
                     {"DroneDoor",
                      {{"SuitRack", Then::Arrives},
                       {"FireStone", Then::Arrives},
                       {"LightStone", Then::Arrives},
                       {"WoodStone", Then::Refused},
                       {json::array({12, 0, 30}), Then::Refused}}},
                     {"RavineDoor", {{"WoodStone", Then::Arrives}}},
                     {"ExitDoor", {{json::array({12, 0, 30}), Then::Arrives}}}}},
        // The ward behind the card reader's door, the laser room behind the door that opens as
        // the surgery ends.
        ChapterCase{
            "Chapter2",
            {{nullptr,
              {{json::array({0, 0, 20}), Then::Refused}, {json::array({9.5, 0, 52}), Then::Refused}}},
             {"WardDoor",
              {{json::array({0, 0, 11}), Then::Arrives, 0.5f}, {json::array({9.5, 0, 52}), Then::Refused}}},
             {nullptr, {{json::array({9.5, 0, 52}), Then::Refused}}, engine::Vector3{5, 0.05f, 52}},
             {"LaserRoomDoor", {{json::array({9.5, 0, 52}), Then::Arrives}}}}},
        // The storage room behind the wheel lock's door, the corridor behind the hall door that
        // the photo opens.
        ChapterCase{
            "Chapter3",
            {{nullptr,
              {{"PhotoCamera", Then::Refused}, {json::array({0, 0, 80}), Then::Refused}},
              engine::Vector3{2, 0.05f, 58}},
             {"StorageDoor", {{"PhotoCamera", Then::Arrives}, {json::array({0, 0, 80}), Then::Refused}}},
             {"HallDoor", {{json::array({0, 0, 80}), Then::Arrives}}}}},
        // The cell behind the door that the needle panel opens, the alien's room behind its door,
        // the stretch past each barricade until it is broken, outside behind the last door.
        ChapterCase{
            "Chapter4",
            {{nullptr, {{json::array({0, 0, 7}), Then::Refused}}},
             {"CellDoor", {{json::array({2.6, 0, 6}), Then::Arrives, 1}}},
             {nullptr,
              {{json::array({10, 0, 20}), Then::Refused},
               {json::array({1.5, 0, 42.5}), Then::Refused},
               {json::array({0, 0, 56}), Then::Refused}},
              engine::Vector3{1, 0.05f, 38.5f}},
             {"HammerBay/PlanksA",
              {{json::array({1.5, 0, 42.5}), Then::PathOpen}, {json::array({0, 0, 56}), Then::Refused}}},
             {"HammerBay/PlanksB", {{json::array({1, 0, 48}), Then::PathOpen}}},
             {"AlienDoor", {{json::array({10, 0, 20}), Then::Arrives}}, engine::Vector3{2, 0.05f, 25}},
             {nullptr, {{json::array({0, 0, 95}), Then::Refused}}, engine::Vector3{0, 0.05f, 80}},
             {"LastDoor", {{json::array({0, 0, 91.5}), Then::Arrives, 0.5f}}}},
            true}),
    [](const auto& info) { return std::string(info.param.scene); });

// The body, not only the mesh: the stick held against the shut drone door and against a wall
// leaves the player on this side; with the door open the same push goes through.
TEST_F(LevelsHoldTest, TheBodyStopsAtAShutDoorAndAWall) {
    Boot("Chapter1");
    Stand({3.5f, 0.05f, 17}, 0);
    Push({0, 1}, 1.5f);
    EXPECT_LT(Body().z, 20.4f) << "through the shut door";
    EXPECT_GT(Body().z, 19) << "never reached it";

    Stand({0, 0.05f, 10}, 270);
    Push({0, 1}, 1.5f);
    EXPECT_GT(Body().x, -6) << "through the hall's wall";

    Open("DroneDoor");
    Stand({3.5f, 0.05f, 17}, 0);
    Push({0, 1}, 1.5f);
    EXPECT_GT(Body().z, 21) << "the open door still holds";
}

// The pool is a basin: the suit's wearer jumps in, swims down to the stone and leaves it only by
// the climb-out.
TEST_F(LevelsHoldTest, ThePoolIsABasinLeftByItsClimbOut) {
    Boot("Chapter1");
    Open("DroneDoor");
    Find("Pool/DeadZone")->SetActive(false);  // as the suit does
    ASSERT_FALSE(WalkTo("WaterStone"));
    Step(60, kFrame);  // the fall
    EXPECT_LT(Body().y, -1.5f) << "not down in the water";
    EXPECT_EQ(game::Player::ins->playerController->playerState, game::PlayerState::Swimming);
    // Swimming at the basin's sides, away from the climb-out, never gets the body out.
    for (const float yaw : {90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        Stand({-16, -2.4f, 24}, yaw);
        Push({0, 1}, 2);
        EXPECT_LT(Body().y, -0.5f) << "out of the basin without the climb-out";
        EXPECT_GT(Body().x, -18);
        EXPECT_LT(Body().x, -14);
        EXPECT_GT(Body().z, 22);
    }
    // At the climb-out the chapter lifts the body onto the rim.
    ASSERT_FALSE(WalkTo("ClimbOut"));
    Push({0, 1}, 0.8f);
    EXPECT_NEAR(Body().y, 0.05f, 0.2f);
    EXPECT_NEAR(Body().x, -12, 0.5f);
}

}  // namespace
