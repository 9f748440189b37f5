/*
 * Flies the rig's drone with a scripted stick and checks its movement, the hand-over of the
 * controls, the camera's return to level, the engine sound, the touch sensor and the teleport
 * button. LoadDrone builds the scene and gives it a start pose; StartEngine puts the drone there,
 * and InputControl::SetControl decides whether the stick drives the drone or the walking player.
 * Fly does both, in that order. Time moves in frames of kStepDt, so expected distances are worked
 * out from speed, frame count and frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ICollisionDrone.h"
#include "core/PointManager.h"
#include "core/player/DroneSensor.h"
#include "core/player/RigPlayerScene.h"
#include "core/player/Teleport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Quaternion.h"
#include "support/AudioRig.h"
#include "world/locks/CheckCollisonDrone.h"
#include "world/locks/ClickLock.h"

using namespace engine;
using game::ControlState;
using nlohmann::json;

namespace player_test {
namespace {

// A drone-touch target that remembers the directions it was pushed in.
class TouchProbe : public Behaviour, public game::ICollisionDrone {
public:
    static void Describe(TypeBuilder<TouchProbe>&) {}
    // Keeps one entry per call, so the size tells how often the target was touched and an empty
    // list means not at all.
    void OnConllisonDrone(Vector3 direction) override { pushes.push_back(direction); }
    std::vector<Vector3> pushes;
};

// The player scene on the rig, whose audio is live (sound on unless a test says otherwise), an engine
// sound on the drone, an animator with the drone's trigger, a touch sensor on the drone's body,
// and a drone start pose high above the floor, facing +x.
class DroneTest : public RigPlayerScene {
protected:
    // The drone's speed without sprinting, in units per second; the expected distances are built
    // from it.
    static constexpr float kSpeed = 4.0f;
    const Vector3 kStart{0, 10, 0};

    // TouchProbe has to be registered before a scene names it. Sound is switched on here; a test
    // that wants another value writes the preference again before it loads its scene.
    void SetUp() override {
        Registry::Global().RegisterComponent<TouchProbe, Behaviour>("TouchProbe");
        RigPlayerScene::SetUp();
        Prefs::SetInt(game::Constant::isSound, 1);
    }

    // Supplies what LoadDrone and StartEngine refer to by name: the droneengine clip and the
    // isActive trigger. The animator has a single state and no transitions, so nothing uses up the
    // trigger once it is set.
    void AddSuiteContent() override {
        AddSounds({"droneengine"});
        content->AddFile("animators/Drone.json",
                         {{"parameters", {{{"name", "isActive"}, {"type", "trigger"}}}},
                          {"defaultState", "Parked"},
                          {"states", {{{"name", "Parked"}, {"loop", true}}}}});
    }

    // The scene with the engine sound on the rig's drone and a start pose; `edit` changes it further.
    template <class Edit>
    void LoadDrone(Edit&& edit) {
        // The edit runs last, so it finds the clip and DroneStart already in place and may change
        // them or remove Points altogether. Run earlier, a removal of Points would leave the lines
        // above without their object.
        Load([&](json& scene) {
            RigOverride(scene, "Drone#AudioSource")["clip"] = "droneengine";
            json& points = Named(scene, "Points");
            points["components"][0]["droneStartPoint"] = "Points/DroneStart";
            points["children"].push_back({{"name", "DroneStart"}, {"position", Vec(kStart)}, {"rotation", {0, 90, 0}}});
            edit(scene);
        });
        // Sound counts start here; whatever the drone or the interface played while the scene
        // loaded is dropped.
        AudioSystem::Current().Trace().Clear();
    }
    void LoadDrone() {
        LoadDrone([](json&) {});
    }

    // Starts the engine and hands the controls to the drone, with the look switched off so that
    // the test sets the camera's pitch itself.
    void Fly() {
        // StartEngine alone places the drone but leaves the controls with the walker, so
        // SetControl has to follow before the stick moves it.
        drone->StartEngine();
        input->SetControl(ControlState::DroneControl);
        StopLook();
    }

    // These helpers go through drone on each call, so they follow the scene that was loaded last.
    Transform& DroneBody() { return drone->GetTransform(); }
    Transform& DroneCamera() { return drone->cameracontrol->GetTransform(); }
    AudioSource& Engine() { return *drone->audioSource; }
};

// Flight is ahead along the camera's view and sideways along the drone's own right. The start pose
// is turned 90 degrees, so ahead is +x and right is -z.
TEST_F(DroneTest, FliesWhereItsCameraLooksAndStopsWithTheStick) {
    struct Case {
        const char* name;
        float vertical, horizontal;
        float pitch;  // the drone camera's own pitch, degrees (positive looks down)
        bool sprint;
        Vector3 direction;  // expected flight direction in world space (the drone faces +x)
        float speed;
    };
    // Sine and cosine of 30 degrees. Looking 30 degrees down turns the level direction (1, 0, 0)
    // into (0.866, -0.5, 0), which has length 1, so a dive is as fast as level flight.
    const float s = 0.5f, c = 0.8660254f;
    const Case cases[] = {
        {"ahead, level", 1, 0, 0, false, {1, 0, 0}, kSpeed},
        {"ahead while looking down dives", 1, 0, 30, false, {c, -s, 0}, kSpeed},
        {"sideways follows the drone's right, not the camera", 0, 1, 30, false, {0, 0, -1}, kSpeed},
        {"back", -1, 0, 0, false, {-1, 0, 0}, kSpeed},
        {"sprinting", 1, 0, 0, true, {1, 0, 0}, kSpeed * 1.5f},
    };
    constexpr int kSteps = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LoadDrone();
        Fly();
        DroneCamera().SetLocalRotation(Quaternion::Euler(k.pitch, 0, 0));
        if (k.sprint) input->Sprint();
        Step(1, kStepDt);  // the player sets the speed in its frame update
        // Taken after the frame that sets the speed, so that the sprinting row measures sprint
        // speed from its first frame.
        const Vector3 from = DroneBody().Position();
        PushStick(k.vertical, k.horizontal);
        // The expected distance holds only for a stick at exactly these values, so a wrong push
        // ends the test here.
        ASSERT_FLOAT_EQ(input->joystick->Vertical(), k.vertical);
        ASSERT_FLOAT_EQ(input->joystick->Horizontal(), k.horizontal);
        Step(kSteps, kStepDt);
        const Vector3 moved = DroneBody().Position() - from;
        // Ten frames at speed 4 cover 40 * kStepDt units, and 60 * kStepDt when sprinting at 6. In
        // the dive the 40 split into about 34.6 ahead and 20 down.
        EXPECT_TRUE(Vector3::Approx(moved, k.direction * (k.speed * kStepDt * kSteps), 1e-3f))
            << moved.x << " " << moved.y << " " << moved.z;
        // The camera takes its tilt from the sideways stick: 1 in the sideways row, 0 in the
        // others.
        EXPECT_FLOAT_EQ(drone->cameracontrol->tilting, k.horizontal);

        ReleaseStick();
        const Vector3 released = DroneBody().Position();
        Step(5, kStepDt);
        EXPECT_TRUE(Vector3::Approx(DroneBody().Position(), released)) << "no inertia after release";
    }
}

// The engine runs and the stick is held, but the controls were not handed over, so the drone must
// stay exactly at its start.
TEST_F(DroneTest, AParkedDroneDoesNotFly) {
    LoadDrone();
    drone->StartEngine();
    PushStick(1, 0);
    Step(10, kStepDt);
    EXPECT_TRUE(Vector3::Approx(DroneBody().Position(), kStart));
}

// The camera starts 40 degrees down. After one frame it must lie strictly between 0 and 40, which
// rules out both a jump and no movement; after 51 frames it must be level.
TEST_F(DroneTest, GivingTheControlsBackLevelsTheCameraOutWithinASecond) {
    LoadDrone([](json& scene) { Named(scene, "Points")["children"][1]["rotation"] = {0, 0, 0}; });
    Fly();
    DroneCamera().SetLocalRotation(Quaternion::Euler(40, 0, 0));
    input->SetControl(ControlState::PlayerControl);
    Step(1, kStepDt);
    const float early = Quaternion::Angle(DroneCamera().LocalRotation(), Quaternion::Identity());
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 40.0f);
    Step(50, kStepDt);
    EXPECT_TRUE(Quaternion::Approx(DroneCamera().LocalRotation(), Quaternion::Identity()));

    // Once the second is over the routine lets go of the camera.
    const Quaternion tilted = Quaternion::Euler(10, 0, 0);
    // A routine that was still running would pull this new 10 degree tilt back towards level
    // within the five frames.
    DroneCamera().SetLocalRotation(tilted);
    Step(5, kStepDt);
    EXPECT_TRUE(Quaternion::Approx(DroneCamera().LocalRotation(), tilted));
}

// The controls come back after five frames, in the middle of the level-out. If the routine went
// on, it would drag the 25 degree pitch away during the next ten frames, and the pilot would lose
// the view.
TEST_F(DroneTest, TakingTheControlsBackEndsTheLevelOut) {
    LoadDrone([](json& scene) { Named(scene, "Points")["children"][1]["rotation"] = {0, 0, 0}; });
    Fly();
    DroneCamera().SetLocalRotation(Quaternion::Euler(40, 0, 0));
    input->SetControl(ControlState::PlayerControl);
    Step(5, kStepDt);
    input->SetControl(ControlState::DroneControl);
    const Quaternion looking = Quaternion::Euler(25, 0, 0);
    DroneCamera().SetLocalRotation(looking);
    Step(10, kStepDt);
    EXPECT_TRUE(Quaternion::Approx(DroneCamera().LocalRotation(), looking));
}

TEST_F(DroneTest, StartEnginePlacesTheDroneAndShowsItsButtonsWhileThePlayerWalks) {
    LoadDrone();
    // Switched off first, so the buttons found active below were brought back by StartEngine.
    input->DroneControllable(false);
    const Vector3 walker = BodyTransform().Position();
    // The second round begins with the drone away from its start, so it shows that StartEngine
    // resets the pose and does not just keep it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "second start, after flying away");
        drone->StartEngine();
        EXPECT_TRUE(Vector3::Approx(DroneBody().Position(), kStart));
        EXPECT_TRUE(Quaternion::Approx(DroneBody().Rotation(), Quaternion::Euler(0, 90, 0)));
        EXPECT_TRUE(drone->animator->GetBool("isActive"));
        EXPECT_TRUE(Find(kWalkPanel + "/Drone")->ActiveSelf());
        EXPECT_TRUE(Find(kWalkPanel + "/Teleport")->ActiveSelf());
        EXPECT_EQ(player->controlState, ControlState::PlayerControl);
        EXPECT_FALSE(drone->canControl);
        EXPECT_TRUE(Vector3::Approx(BodyTransform().Position(), walker));
        input->SetControl(ControlState::DroneControl);
        PushStick(1, 0);
        Step(10, kStepDt);
        ReleaseStick();
        input->SetControl(ControlState::PlayerControl);
        // Makes sure the flight really left the start, or the second round would prove nothing.
        ASSERT_FALSE(Vector3::Approx(DroneBody().Position(), kStart));
    }
}

TEST_F(DroneTest, TheEngineSoundFollowsTheSoundSwitch) {
    struct Case {
        const char* name;
        int isSound;
        bool droneFromTheStart;  // the scene hands the controls to the drone on its first frame,
                                 // with the audio manager after the player, so it starts later
        bool plays;
    };
    const Case cases[] = {
        {"on", 1, false, true},
        {"off", 0, false, false},
        {"on, driven from the start", 1, true, true},
        {"off, driven from the start", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference and the execution order are both set before RestartOnRig and the load,
        // because in two rows the drone takes the controls on the first frame, before a test could
        // step in.
        Prefs::SetInt(game::Constant::isSound, c.isSound);
        // The rig's audio manager comes before the player; an execution order starts it after.
        settings.executionOrder.erase("AudioManager");
        // The settings carry over from row to row, so the entry is erased first and set again only
        // where the audio manager must start late.
        if (c.droneFromTheStart) settings.executionOrder["AudioManager"] = 10;
        RestartOnRig();
        LoadDrone([&](json& scene) {
            if (c.droneFromTheStart) RigOverride(scene, "Player#Player")["controlState"] = "DroneControl";
        });
        // When the drone drives from the start, its sound begins during the load and LoadDrone has
        // already cleared it from the trace. The count is therefore checked only for a hand-over
        // made here; the other rows rely on IsPlaying.
        if (!c.droneFromTheStart) {
            input->SetControl(ControlState::DroneControl);
            EXPECT_EQ(testing_support::SoundStarts("droneengine"), c.plays ? 1 : 0);
        }
        EXPECT_EQ(Engine().IsPlaying(), c.plays);
        EXPECT_TRUE(drone->canControl) << "the drone flies with or without its sound";
        Step(60, kStepDt);
        EXPECT_EQ(Engine().IsPlaying(), c.plays) << "the engine sound loops";
        // Giving the controls back silences the engine within the call, with no frame in between.
        input->SetControl(ControlState::PlayerControl);
        EXPECT_FALSE(Engine().IsPlaying());
    }
}

// The sensor meets the collider on the child Shape and has to find the target on its parent. The
// drone faces +x, so the push must be (1, 0, 0), and a single flight must count as one touch.
TEST_F(DroneTest, TheSensorPushesTheTouchedTargetAlongItsWorldForward) {
    // Targets ahead of the start pose, on the drone's path; each has its collider on a child.
    auto target = [](const std::string& name, json component) {
        // Three units ahead of the start pose and at the same height, so that straight flight runs
        // into it.
        return json{{"name", name},
                    {"position", {3, 10, 0}},
                    {"components", {component}},
                    {"children", {{{"name", "Shape"}, {"components", {{{"type", "BoxCollider"}}}}}}}};
    };
    struct Case {
        const char* name;
        json object;
    };
    const Case cases[] = {
        {"switch", target("Switch", {{"type", "ClickLock"}, {"m_collider", "Switch/Shape#BoxCollider"}})},
        {"event target", target("Switch", {{"type", "CheckCollisonDrone"}})},
        {"probe", target("Switch", {{"type", "TouchProbe"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDrone([&](json& scene) {
            json renderer = {{"type", "Renderer"}};
            json object = c.object;
            // Appended after the target component, which keeps index 0; the next line depends on
            // that.
            object["components"].push_back(renderer);
            if (object["components"][0]["type"] == "ClickLock") object["components"][0]["meshRenderer"] = "Switch#Renderer";
            scene["objects"].push_back(object);
        });
        int raised = 0;
        // The lookup gives null when the row uses another type, so at most one of these listeners
        // is attached.
        if (auto* s = FindComponent<game::ClickLock>("Switch")) s->success.AddListener([&] { ++raised; });
        if (auto* s = FindComponent<game::CheckCollisonDrone>("Switch")) s->success.AddListener([&] { ++raised; });
        Fly();
        PushStick(1, 0);
        Step(50, kStepDt);
        ReleaseStick();
        if (auto* probe = FindComponent<TouchProbe>("Switch")) {
            // Exactly one push, although the flight lasts 50 frames.
            ASSERT_EQ(probe->pushes.size(), 1u);
            EXPECT_TRUE(Vector3::Approx(probe->pushes[0], {1, 0, 0})) << "the sensor's forward, in world space";
        } else {
            EXPECT_EQ(raised, 1);
        }
        if (auto* s = FindComponent<game::ClickLock>("Switch")) {
            // A touched lock opens and switches off its own collider.
            EXPECT_TRUE(s->isOpen);
            EXPECT_FALSE(s->m_collider->Enabled());
        }
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
    }
}

// Both objects carry a probe beside their collider, which is not where the sensor looks. Post has
// no parent at all; Board has one, Shelf, that holds no target. Neither may be pushed, and the
// absent parent must not cause an error.
TEST_F(DroneTest, TheSensorIgnoresCollidersWithoutATargetParent) {
    LoadDrone([](json& scene) {
        // A bare collider at the root, and a collider whose parent holds no target.
        scene["objects"].push_back({{"name", "Post"},
                                    {"position", {3, 10, 0}},
                                    {"components", {{{"type", "BoxCollider"}}, {{"type", "TouchProbe"}}}}});
        scene["objects"].push_back(
            {{"name", "Shelf"},
             {"position", {0, 10, 3}},
             {"children",
              {{{"name", "Board"}, {"components", {{{"type", "BoxCollider"}}, {{"type", "TouchProbe"}}}}}}}});
    });
    Fly();
    PushStick(1, 0);  // into the post
    Step(50, kStepDt);
    ReleaseStick();
    // The board lies off the flight line, so the drone is set down beside it, 0.8 short of its
    // centre at z = 3, and given three frames to touch it.
    drone->GetTransform().SetPosition({0, 10, 2.2f});  // against the shelf's board
    Step(3, kStepDt);
    EXPECT_TRUE(FindComponent<TouchProbe>("Post")->pushes.empty());
    EXPECT_TRUE(FindComponent<TouchProbe>("Shelf/Board")->pushes.empty()) << "the target must be on the parent";
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
}

// The button takes the registry from the chapter or, failing that, from the scene. With neither,
// the drone stays where it is and a warning names the button. The click sounds in all three rows.
TEST_F(DroneTest, TheTeleportButtonFindsARegistryOrClicksAndStays) {
    struct Case {
        const char* name;
        bool chapterRegistry;  // the chapter manager names the point registry
        bool sceneRegistry;    // the scene holds one at all
        bool moves;
    };
    const Case cases[] = {
        {"through the chapter", true, true, true},
        {"only the scene's", false, true, true},
        {"none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDrone([&](json& scene) {
            if (!c.chapterRegistry) Named(scene, "Chapter")["components"][0].erase("pointManager");
            if (!c.sceneRegistry) {
                json& objects = scene["objects"];
                // Erasing moves the next object into slot i, so i steps back to look at that slot
                // again. At i = 0 the unsigned index wraps around, and the loop's increment brings
                // it back to 0.
                for (size_t i = 0; i < objects.size(); ++i)
                    if (objects[i]["name"] == "Points") objects.erase(i--);
            }
        });
        const Vector3 before = DroneBody().Position();
        FindComponent<game::Teleport>(kWalkPanel + "/Teleport")->OnTeleport();
        EXPECT_EQ(testing_support::SoundStarts("click"), 1);
        EXPECT_TRUE(Vector3::Approx(DroneBody().Position(), c.moves ? Vector3{30, 2, 30} : before));
        // The warning must appear exactly when the drone did not move, so a successful teleport
        // has to stay quiet.
        const bool warned = log.Contains(kWalkPanel + "/Teleport", LogLevel::Warning);
        EXPECT_EQ(warned, !c.moves) << log.Dump();
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << log.Dump();
    }
}

}  // namespace
}  // namespace player_test
