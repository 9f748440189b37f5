/*
 * Checks what trigger volumes do to the player: kill, climb, swim or relay an event. Goto
 * teleports the player into or out of a volume and runs two frames so that the contact can take
 * effect; the tests then read the player's flags, the body's mode or the shared Trace().
 */
#include <gtest/gtest.h>

#include "core/sensors/Sensors.h"
#include "support/TestComponents.h"
#include "tests/core/player/RigPlayerScene.h"

using namespace engine;
using namespace game;
using nlohmann::json;
using testing_support::Trace;

namespace {

class SensorsTest : public player_test::RigPlayerScene {
protected:
    void SetUp() override {
        RigPlayerScene::SetUp();
        testing_support::RegisterTestComponents();
        RegisterSensorTypes();
        Load([](json& scene) {
            // The rig's body carries the tag and a sensor id; the gate below asks for id 7.
            player_test::RigOverride(scene, "Body#PlayerSensor")["id"] = 7;
            // Each box is 4 units a side and centred at y = 2, so it spans y from 0 to 4. The
            // volumes are placed at least 40 apart, so the body touches one at a time.
            auto volume = [](const std::string& name, const std::string& tag, Vector3 at, json extra) {
                json components = json::array({json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 4}}}});
                for (auto& e : extra) components.push_back(e);
                return json{{"name", name}, {"tag", tag}, {"position", {at.x, at.y, at.z}}, {"components", components}};
            };
            scene["objects"].push_back(volume("Dead", "DeadZone", {40, 2, 0}, json::array()));
            scene["objects"].push_back(volume("Wall", "Climb", {-40, 2, 0}, json::array()));
            scene["objects"].push_back(volume("Pool", "Untagged", {0, 2, -40}, {{{"type", "WaterSensor"}}}));
            // Two relays share the gate. The first lists the body's id 7 twice; the second lists
            // nothing and would leave a Gate.Say entry if it raised.
            scene["objects"].push_back(volume(
                "Gate", "Untagged", {40, 2, 40},
                {{{"type", "Sensor"}, {"keyids", {3, 7, 7}}, {"enter", {{{"target", "Gate#Recorder"}, {"method", "Ping"}}}}},
                 {{"type", "Sensor"}, {"keyids", json::array()}, {"enter", {{{"target", "Gate#Recorder"}, {"method", "Say"}, {"arg", "empty"}}}}},
                 {{"type", "Recorder"}}}));
        });
        Trace().clear();
    }
    void Goto(Vector3 at) {
        player->PlayerTeleport(at);
        Step(2, kStepDt);
    }
    PlayerState Mode() const { return body->playerState; }
    static std::vector<std::string> Relayed() {
        std::vector<std::string> out;
        // Keeps only the gate's entries. rfind at position 0 is a prefix test, so whatever follows
        // Gate.Say does not matter.
        for (auto& t : Trace())
            if (t == "Gate.Ping" || t.rfind("Gate.Say", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(SensorsTest, ADeadZoneKillsAtOnceButNotTheDead) {
    Goto({40, 1, 0});
    EXPECT_TRUE(player->isDie);
    Goto({0, 0, 0});
    // Set by hand, so the climb volume meets a dead player whatever the teleport did to the flag.
    player->isDie = true;
    player->IsControl(true);
    Goto({-40, 1, 0});
    EXPECT_EQ(Mode(), PlayerState::OnGround) << "a dead player does not start climbing";
}

TEST_F(SensorsTest, ClimbVolumesSwitchTheModeAndLeavingEndsSwimmingToo) {
    Goto({-40, 1, 0});
    EXPECT_EQ(Mode(), PlayerState::Climb);
    // Swimming is forced while still inside the climb volume; leaving has to bring back OnGround
    // from this mode as well.
    body->ChangeState(PlayerState::Swimming);
    Goto({0, 0, 0});
    EXPECT_EQ(Mode(), PlayerState::OnGround);
}

TEST_F(SensorsTest, WaterStartsSwimmingAndLeavingOnlyClearsUnderWater) {
    Goto({0, 1, -40});
    EXPECT_EQ(Mode(), PlayerState::Swimming);
    EXPECT_TRUE(body->isUnderWater);
    // The pool spans z from -42 to -38, so z = -30 is well outside it.
    Goto({0, 1, -30});
    EXPECT_FALSE(body->isUnderWater);
}

TEST_F(SensorsTest, TheRelayRaisesOncePerContactForListedIdsOnly) {
    Goto({40, 1, 40});
    EXPECT_EQ(Relayed(), std::vector<std::string>{"Gate.Ping"}) << "an empty list never raises; a doubled id raises once";
    Goto({0, 0, 0});
    // Leaving and coming back makes a second contact, hence a second entry.
    Goto({40, 1, 40});
    EXPECT_EQ(Relayed().size(), 2u);
}

}  // namespace
