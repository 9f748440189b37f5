/*
 * Checks that a mine, a laser, a turning laser rig and a falling ceiling kill the player and can
 * be reset or spent. The tests share one scene, loaded afresh by the call that opens each test or
 * loop pass, and trigger the hazards by direct calls or a scripted key instead of walking the
 * player into them. Results are read from the player's state, the body's animator, the sound list
 * and the transforms of the hazard's parts. Some checks come straight after a call and others
 * after stepped time, because parts of a hazard act at once and others follow later.
 */
#include <gtest/gtest.h>

#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/sensors/Sensors.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "tests/world/WorldScene.h"
#include "world/hazards/Boom.h"
#include "world/hazards/CeilingBroken.h"
#include "world/hazards/Laser.h"
#include "world/hazards/LaserRotation.h"
#include "world/mechanisms/PlatformRotation.h"

using namespace engine;
using namespace world_test;

namespace {

// Keeps no references of its own to the hazards: the helpers look them up by path on each call, so
// a test that reloads the scene in a loop does not carry one over from the previous pass.
class HazardsTest : public WorldScene {
protected:
    // The numbers here fix the expected values in the tests. The turret stands at z 40 and the
    // wall at z 50 is 1 thick, so its near face is at 49.5, which is 9.5 ahead of the beam. The
    // room's centre at y 8 is the height at which the slab hangs.
    void LoadHazards() {
        // Beam, hit effect and flash start hidden, so a test that finds them shown knows that the
        // laser switched them on.
        json laser = {{"name", "Laser"},
                      {"components",
                       {{{"type", "Laser"},
                         {"HitEffect", "Turret/Laser/Hit#ParticleSystem"},
                         {"hitLayer", {"Ground"}},
                         {"Flash", "Turret/Laser/Flash"},
                         {"MaxLength", 20},
                         {"offset", 0.5},
                         {"laserTrans", "Turret/Laser/Beam"}}}},
                      {"children",
                       {{{"name", "Beam"}, {"active", false}},
                        {{"name", "Hit"}, {"active", false}, {"components", {{{"type", "ParticleSystem"}}}}},
                        {{"name", "Flash"}, {"active", false}}}}};
        // Kinematic and a trigger to begin with: the slab hangs in place and blocks nothing until
        // the ceiling releases it.
        json slab = {{"name", "Slab"},
                     {"components",
                      {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {3, 0.5, 3}}},
                       {{"type", "Rigidbody"}, {"isKinematic", true}}}}};
        LoadWorld(json::array(
            {{{"name", "Mine"},
              {"position", {20, 0, 20}},
              {"components", {{{"type", "ParticleSystem"}}, {{"type", "Boom"}, {"fx", "Mine#ParticleSystem"}, {"model", "Mine/Model"}}}},
              {"children", {{{"name", "Model"}}}}},
             {{"name", "Turret"},
              {"position", {40, 2, 40}},
              {"components",
               {{{"type", "PlatformRotation"}, {"platform", "Turret"}, {"rotationSpeed", 90}},
                {{"type", "LaserRotation"}, {"platformRotation", "Turret#PlatformRotation"}, {"laser", "Turret/Laser#Laser"}}}},
              {"children", {laser}}},
             {{"name", "Wall"}, {"layer", "Ground"}, {"position", {40, 2, 50}}, {"components", {{{"type", "BoxCollider"}, {"size", {4, 4, 1}}}}}},
             {{"name", "Room"},
              {"position", {0, 8, 0}},
              {"components",
               {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {10, 2, 10}}},
                {{"type", "Sensor"}, {"m_collider", "Room#BoxCollider"}},
                {{"type", "Broken"}, {"rigidbodies", {"Room/Piece#Rigidbody"}}, {"direction", {0, -10, 0}}},
                {{"type", "CeilingBroken"},
                 {"rb", "Room/Slab#Rigidbody"},
                 {"broken", "Room#Broken"},
                 {"m_collider", "Room/Slab#BoxCollider"},
                 {"sensor", "Room#Sensor"},
                 {"light", "Room/Lamp"}}}},
              {"children",
               {slab,
                {{"name", "Piece"},
                 {"position", {2, 1, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {0.3, 0.3, 0.3}}}, {{"type", "Rigidbody"}, {"isKinematic", true}}}}},
                {{"name", "Lamp"}}}}}}));
    }

    // Reads the animator's flag, which is separate from the player's isDie; tests check both to
    // see that the death reaches the body as well.
    bool BodyDying() { return body->animator->GetBool(game::Constant::IsDie); }
    game::Laser& TheLaser() { return *FindComponent<game::Laser>("Turret/Laser"); }
    Transform& HitEffect() { return Find("Turret/Laser/Hit")->GetTransform(); }
    game::CeilingBroken& Ceiling() { return *FindComponent<game::CeilingBroken>("Room"); }
    Rigidbody& SlabBody() { return *FindComponent<Rigidbody>("Room/Slab"); }
};

TEST_F(HazardsTest, AMineKillsOnceAndIsSpentAfterwards) {
    LoadHazards();
    auto& mine = *FindComponent<game::Boom>("Mine");
    mine.KillPlayer();
    EXPECT_FALSE(Shown("Mine/Model"));
    EXPECT_TRUE(mine.fx->IsPlaying());
    EXPECT_TRUE(BodyDying());
    EXPECT_TRUE(player->isDie);
    // Clears the first death; without this, isDie would still be true and could not show whether
    // the second call killed.
    player->Revive();
    mine.KillPlayer();
    EXPECT_FALSE(player->isDie) << "an exploded mine kills no more";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"seamine"});
    EXPECT_EQ(mine.fx->PlayCount(), 1);
}

TEST_F(HazardsTest, TheBeamEndsWhereTheRayStopsOrAtItsFullLength) {
    struct Case {
        const char* name;
        bool wall;
        float hitZ;  // the hit effect's local z
    };
    for (Case c : {Case{"a wall 9.5 ahead", true, 9.5f}, Case{"nothing in the way", false, 20.0f}}) {
        SCOPED_TRACE(c.name);
        LoadHazards();
        // The wall goes before the laser comes on, so no beam is ever measured against it and the
        // full length of 20 applies.
        if (!c.wall) Find("Wall")->SetActive(false);
        TheLaser().SetActive(true);
        Step(1, kStepDt);
        EXPECT_NEAR(HitEffect().LocalPosition().z, c.hitZ, 1e-3f);
        // The beam's z scale is its length times the offset of 0.5: 4.75 for the wall at 9.5 and
        // 10 for the full 20. Its width stays 0.2 in both cases.
        EXPECT_NEAR(Find("Turret/Laser/Beam")->GetTransform().LocalScale().z, c.hitZ * 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(Find("Turret/Laser/Beam")->GetTransform().LocalScale().x, 0.2f);
        if (!c.wall) continue;
        Step(1, kStepDt);  // it turns from where it stood, so from its second frame on
        EXPECT_NEAR(HitEffect().Forward().z, -1.0f, 1e-3f) << "faces back along the wall normal";
    }
}

// Switched on, the beam has its length before any physics step can meet it, whatever the frame rate.
TEST_F(HazardsTest, TheBeamHasItsLengthTheMomentItComesOn) {
    LoadHazards();
    Transform& beam = Find("Turret/Laser/Beam")->GetTransform();
    beam.SetLocalScale({1, 1, 7});  // where an earlier shot left it
    // No frame is stepped between this call and the checks, so switching on must itself cast the
    // ray and replace the stale scale of 7 with 4.75.
    TheLaser().SetActive(true);
    EXPECT_NEAR(beam.LocalScale().z, 9.5f * 0.5f, 1e-3f);
    EXPECT_NEAR(HitEffect().LocalPosition().z, 9.5f, 1e-3f);
}

TEST_F(HazardsTest, TheLaserShowsItsPartsOnlyWhileOnButKillsEitherWay) {
    LoadHazards();
    TheLaser().SetActive(true);
    for (const char* part : {"Turret/Laser/Beam", "Turret/Laser/Hit", "Turret/Laser/Flash"}) EXPECT_TRUE(Shown(part)) << part;
    TheLaser().SetActive(false);
    EXPECT_FALSE(Shown("Turret/Laser/Beam"));
    // Taken after switching off and compared two frames later, so an update that still ran and
    // moved the effect would show.
    const Vector3 idle = HitEffect().LocalPosition();
    Step(2, kStepDt);
    EXPECT_EQ(HitEffect().LocalPosition(), idle) << "an off beam is not updated";
    // The laser is off at this point, yet the kill is expected to go through, with its sound.
    TheLaser().KillPlayer();
    EXPECT_TRUE(player->isDie);
    EXPECT_TRUE(BodyDying());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"laserhit"});
}

TEST_F(HazardsTest, TheRotatingLaserStandsStraightForItsDelayAfterAReset) {
    LoadHazards();
    auto& rig = *FindComponent<game::LaserRotation>("Turret");
    rig.SetActive(true);
    EXPECT_TRUE(TheLaser().isActive);
    Seconds(0.5f);
    // Half a second at 90 degrees a second is about 45 degrees of turn. This confirms that the rig
    // was turning, so standing straight later is the work of the reset.
    ASSERT_FALSE(Quaternion::Approx(Find("Turret")->GetTransform().Rotation(), Quaternion::Identity()));
    rig.ResetPos();
    // Two hundred frames at time scale 0 must not use up the delay, which runs on game time. After
    // 1.9 s of running time the rig is still straight, and by 2.5 s it has turned.
    Time::SetTimeScale(0);
    Step(200, kStepDt);
    Time::SetTimeScale(1);
    Seconds(1.9f);
    EXPECT_TRUE(Quaternion::Approx(Find("Turret")->GetTransform().Rotation(), Quaternion::Identity()));
    EXPECT_TRUE(TheLaser().isActive) << "the beam is not touched";
    Seconds(0.6f);
    EXPECT_FALSE(Quaternion::Approx(Find("Turret")->GetTransform().Rotation(), Quaternion::Identity()));
}

TEST_F(HazardsTest, TheCeilingDropsOverThePlayerWithTheLampFlickering) {
    LoadHazards();
    // Off the room's centre but inside its 10 by 10 area, so the slab has to move to be above the
    // player. It takes x and z from the body and keeps its own height: (1.5, 8, -2).
    BodyTransform().SetPosition({1.5f, 0, -2});
    Ceiling().KillPlayer();
    EXPECT_TRUE(player->isDie);
    EXPECT_FALSE(SlabBody().isKinematic);
    EXPECT_EQ(SlabBody().GetTransform().Position(), (Vector3{1.5f, 8, -2}));
    EXPECT_FALSE(Shown("Room/Lamp"));
    // The lamp goes dark at the call, is lit again at 0.32 s and is dark once more at 1.32 s. The
    // camera has turned upwards by 0.52 s, so these waits add up and changing one shifts the
    // checks after it.
    Seconds(0.32f);
    EXPECT_TRUE(Shown("Room/Lamp"));
    Seconds(0.2f);
    EXPECT_TRUE(Quaternion::Approx(Camera().LocalRotation(), Quaternion::Euler(-90, 0, 0), 1e-3f)) << "looking up";
    Seconds(0.8f);
    EXPECT_FALSE(Shown("Room/Lamp"));
    EXPECT_LT(SlabBody().GetTransform().Position().y, 8.0f) << "it falls";
    EXPECT_FALSE(FindComponent<Rigidbody>("Room/Piece")->isKinematic);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"fall"});
}

TEST_F(HazardsTest, TurningTheCeilingBackHangsTheSlabAtRestEvenIfItNeverFell) {
    for (bool fell : {true, false}) {
        SCOPED_TRACE(fell ? "after a drop" : "never fell");
        LoadHazards();
        // The drop leaves the slab solid, the sensor disabled and the body spinning, so each of
        // these has something to undo. The other pass calls TurnBack on a slab that is still
        // kinematic and must end in the same state.
        if (fell) {
            Ceiling().KillPlayer();
            Ceiling().PLayerShake();
            EXPECT_FALSE(FindComponent<BoxCollider>("Room/Slab")->isTrigger);
            EXPECT_FALSE(FindComponent<game::Sensor>("Room")->Enabled());
            SlabBody().SetAngularVelocity({1, 2, 3});
            Seconds(0.5f);
        }
        Ceiling().TurnBack();
        EXPECT_TRUE(SlabBody().isKinematic);
        // The slab is a child of the room, so a local zero is the hanging place at world height 8.
        EXPECT_EQ(SlabBody().GetTransform().LocalPosition(), Vector3{});
        EXPECT_TRUE(Quaternion::Approx(SlabBody().GetTransform().LocalRotation(), Quaternion::Identity()));
        EXPECT_EQ(SlabBody().Velocity(), Vector3{});
        EXPECT_EQ(SlabBody().AngularVelocity(), Vector3{});
        EXPECT_TRUE(FindComponent<BoxCollider>("Room/Slab")->isTrigger);
        EXPECT_TRUE(FindComponent<game::Sensor>("Room")->Enabled());
        EXPECT_TRUE(Shown("Room/Lamp"));
        // Lets time pass after the reset, as a slab left under gravity would pass the check above
        // and only then start to drop.
        Seconds(0.5f);
        EXPECT_EQ(SlabBody().GetTransform().LocalPosition(), Vector3{}) << "it hangs";
        EXPECT_TRUE(FindComponent<Rigidbody>("Room/Piece")->isKinematic);
    }
}

TEST_F(HazardsTest, TheDebugKeyDropsTheCeiling) {
    LoadHazards();
    Input::Script().KeyDown(KeyCode::B);
    // The key has to be down while a frame runs for the ceiling to see it; it is released
    // afterwards so that the scripted press does not last beyond this test's one frame.
    Step(1, kStepDt);
    Input::Script().KeyUp(KeyCode::B);
    EXPECT_TRUE(player->isDie);
    EXPECT_FALSE(SlabBody().isKinematic);
}

}  // namespace
