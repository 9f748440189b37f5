/*
 * Runs the light and trigger components against one shared scene and checks what each leaves
 * behind in it. LoadLights builds every object, then a test calls a component's methods directly
 * and reads the outcome from object visibility, material names, recorded notes and played sounds.
 * Trigger callbacks are called by hand with a chosen collider, so results depend on the arguments
 * and not on simulated movement. Component events are wired to notes, which makes the order of
 * events testable as a plain list of strings.
 */
#include <gtest/gtest.h>

#include "audio/ObjectSfx.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "tests/world/WorldScene.h"
#include "world/lights/CheckPoint.h"
#include "world/lights/LightControl.h"
#include "world/lights/LightManager.h"
#include "world/lights/LightWarning.h"
#include "world/lights/SensorDrone.h"

using namespace engine;
using namespace world_test;

namespace {

class LightsTest : public WorldScene {
protected:
    // Loads the whole set each time, so a second call in one test starts over with fresh component
    // state. References inside the data are paths: "Lamp#Renderer" names a component on an object,
    // while "Lamp/Bulb" names a child object itself.
    void LoadLights() {
        json objects = json::array();
        // The bulb starts inactive and the renderer starts with "Unlit", so TurnOn has a visible
        // change to make on both.
        objects.push_back({{"name", "Lamp"},
                           {"components",
                            {{{"type", "Renderer"}, {"materials", {"Unlit"}}},
                             {{"type", "LightControl"},
                              {"meshRenderer", "Lamp#Renderer"},
                              {"materialTurnOn", "Lit"},
                              {"materialTurnOff", "Unlit"},
                              {"Light", "Lamp/Bulb"}}}},
                           {"children", {{{"name", "Bulb"}, {"active", false}, {"components", {{{"type", "Light"}}}}}}}});
        // The two colours differ in blue, 0.8 against 0.2, and that channel is what the ambient
        // test reads to tell the modes apart.
        objects.push_back({{"name", "Ambient"},
                           {"components",
                            {{{"type", "LightManager"}, {"colorLight", {0.9, 0.9, 0.8, 1}}, {"colorDark", {0.1, 0.1, 0.2, 1}}}}}});
        // Everything the alarm changes starts in the opposite state: animator off, siren object
        // inactive, light red. Both awake flags of the siren are off too, so waking the object
        // should add no sound beyond the one SfxWarning asks for.
        objects.push_back({{"name", "Alarm"},
                           {"components",
                            {{{"type", "Renderer"}, {"materials", {"Base"}}},
                             {{"type", "Animator"}, {"controller", "Fader"}, {"enabled", false}},
                             {{"type", "Light"}, {"color", {1, 0, 0, 1}}},
                             {{"type", "LightWarning"},
                              {"animator", "Alarm#Animator"},
                              {"materialWarning", "Alarm"},
                              {"materialBase", "Base"},
                              {"meshRenderer", "Alarm#Renderer"},
                              {"objectSfx", "Alarm/Siren#ObjectSfx"},
                              {"light", "Alarm#Light"}}}},
                           {"children",
                            {{{"name", "Siren"},
                              {"active", false},
                              {"components",
                               {{{"type", "AudioSource"}, {"clip", "flame"}, {"playOnAwake", false}},
                                {{"type", "ObjectSfx"}, {"audioSource", "Alarm/Siren#AudioSource"}, {"playerOnAwake", false}}}}}}}});
        // The half turn makes the gate's front face world -z. A test that compared world
        // coordinates instead of gate-local ones would therefore get the sides swapped.
        objects.push_back({{"name", "Gate"},
                           {"position", {0, 0, 30}},
                           {"rotation", {0, 180, 0}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4, 1}}},
                             {{"type", "CheckPoint"}, {"done", Note("done")}, {"enter", Note("enter")}, {"exit", Note("exit")}}}}});
        // Only the walker carries the "Player" tag; the stranger differs by lacking it. Both are
        // parked far outside the 4 by 4 by 1 trigger, so loading the scene puts nobody in the
        // gate.
        objects.push_back({{"name", "Walker"}, {"tag", "Player"}, {"position", {40, 5, 40}}, {"components", {{{"type", "BoxCollider"}}}}});
        objects.push_back({{"name", "Stranger"}, {"position", {45, 5, 40}}, {"components", {{{"type", "BoxCollider"}}}}});
        // The vent has no collider of its own, so the notes it makes come from the callbacks the
        // test calls.
        objects.push_back({{"name", "Vent"},
                           {"components", {{{"type", "SensorDrone"}, {"enter", Note("drone in")}, {"exit", Note("drone out")}}}}});
        // The DroneSensor component is what sets this object apart from the stranger, which has
        // just a collider.
        objects.push_back({{"name", "DroneProbe"}, {"position", {50, 5, 40}}, {"components", {{{"type", "BoxCollider"}}, {{"type", "DroneSensor"}}}}});
        LoadWorld(objects);
    }

    std::string MaterialOf(const std::string& path) { return FindComponent<Renderer>(path)->SharedMaterial()->Name(); }

    // The walker leaves the gate from `local`, a point in the gate's own frame.
    void LeaveGateFrom(Vector3 local, const std::string& who = "Walker") {
        Transform& gate = Find("Gate")->GetTransform();
        // Converts gate-local to world: with the gate at z = 30 and turned by 180 degrees, local
        // (0, 0, 0.4) becomes world (0, 0, 29.6).
        Find(who)->GetTransform().SetPosition(gate.TransformPoint(local));
        // The exit is raised directly after the move and no step is run in between, so one call
        // stands for one leaving.
        FindComponent<game::CheckPoint>("Gate")->OnTriggerExit(*FindComponent<BoxCollider>(who));
    }
};

TEST_F(LightsTest, LampsSwitchTheirLightAndMaterialAndOnlyTurningOnSounds) {
    LoadLights();
    game::LightControl& lamp = *FindComponent<game::LightControl>("Lamp");
    lamp.TurnOn();
    EXPECT_TRUE(Shown("Lamp/Bulb"));
    EXPECT_EQ(MaterialOf("Lamp"), "Lit");
    lamp.TurnOff();
    EXPECT_FALSE(Shown("Lamp/Bulb"));
    EXPECT_EQ(MaterialOf("Lamp"), "Unlit");
    // Two switches but a single entry: turning off adds no sound.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"lightturnon"});
}

TEST_F(LightsTest, AmbientModesAreFlatWithTheirColourAndASceneLoadResetsThem) {
    LoadLights();
    game::LightManager& ambient = *FindComponent<game::LightManager>("Ambient");
    ambient.DarkMode();
    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientLightMode::Flat);
    EXPECT_FLOAT_EQ(RenderSettings::AmbientLight().b, 0.2f);
    ambient.LightMode();
    EXPECT_FLOAT_EQ(RenderSettings::AmbientLight().b, 0.8f);
    // The ambient settings are read through static calls and do not belong to the component, so
    // only a new load can show that the flat mode does not carry over.
    LoadLights();
    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientLightMode::Skybox) << "kept per scene";
}

TEST_F(LightsTest, TheAlarmEndsWhiteWhateverColourItHadAndItsSoundWakesItsObject) {
    LoadLights();
    game::LightWarning& alarm = *FindComponent<game::LightWarning>("Alarm");
    alarm.Warning();
    EXPECT_TRUE(alarm.animator->Enabled());
    EXPECT_EQ(MaterialOf("Alarm"), "Alarm");
    alarm.SfxWarning();
    EXPECT_TRUE(Shown("Alarm/Siren")) << "switched off in the scene, woken to play";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"flame"});
    alarm.FinishWarning();
    EXPECT_FALSE(alarm.animator->Enabled());
    EXPECT_EQ(alarm.light->color, Color::White());
    EXPECT_EQ(MaterialOf("Alarm"), "Base");
}

TEST_F(LightsTest, CheckpointsJudgeTheSideThePlayerLeavesBy) {
    struct Case {
        const char* name;
        std::vector<Vector3> leaves;  // gate-local points, one leaving each
        std::vector<std::string> notes;
    };
    // The sign of the local z decides: above zero raises enter, zero or below raises exit. The
    // first front exit also raises done, after enter. For 0.4 then 0.2 the second leaving gives
    // enter alone, because done is already set.
    const Case cases[] = {
        {"front side", {{0, 0, 0.4f}}, {"enter", "done"}},
        {"back side", {{0, 0, -0.4f}}, {"exit"}},
        {"exactly on the plane counts as the back", {{1, 0, 0}}, {"exit"}},
        {"front twice: done once", {{0, 0, 0.4f}, {0, 0, 0.2f}}, {"enter", "done", "enter"}},
        {"in and back out the way they came", {{0, 0, -0.3f}, {0, 0, 0.3f}}, {"exit", "enter", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again per case clears the gate's done state and the notes; otherwise the second
        // front case would start with done already reported.
        LoadLights();
        for (Vector3 p : c.leaves) LeaveGateFrom(p);
        EXPECT_EQ(Notes(), c.notes);
    }
}

TEST_F(LightsTest, ACheckpointSetBackToNotDoneReportsDoneAgainAndIgnoresOthers) {
    LoadLights();
    LeaveGateFrom({0, 0, 0.4f}, "Stranger");
    EXPECT_TRUE(Notes().empty()) << "only the player counts";
    LeaveGateFrom({0, 0, 0.4f});
    // Clearing the flag arms the report again, so the same front exit that would give only enter
    // now gives enter and done.
    FindComponent<game::CheckPoint>("Gate")->SetDone(false);
    LeaveGateFrom({0, 0, 0.4f});
    EXPECT_EQ(Notes(), (std::vector<std::string>{"enter", "done", "enter", "done"}));
}

TEST_F(LightsTest, DroneSensorsReportOnlyTheDrone) {
    LoadLights();
    game::SensorDrone& vent = *FindComponent<game::SensorDrone>("Vent");
    // Each callback gets the stranger first and the probe second. Four calls must leave two notes,
    // so a sensor that reacted to every collider would show up as extra entries.
    vent.OnTriggerEnter(*FindComponent<BoxCollider>("Stranger"));
    vent.OnTriggerEnter(*FindComponent<BoxCollider>("DroneProbe"));
    vent.OnTriggerExit(*FindComponent<BoxCollider>("Stranger"));
    vent.OnTriggerExit(*FindComponent<BoxCollider>("DroneProbe"));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"drone in", "drone out"}));
}

}  // namespace
