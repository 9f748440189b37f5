/*
 * Builds three breakable things from JSON, a ceiling of held pieces with a gate, a glass pane and
 * a loose glass piece, then breaks them and measures what the physics bodies do. Gravity is off
 * for every body made here, so a velocity can be worked out from force, mass and the length of one
 * step. Bursts act on bodies only when a step runs, which is why the tests call Step before
 * reading velocities, while changes to the gate or to active objects are checked straight after
 * the call.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "tests/world/WorldScene.h"
#include "world/breakables/Broken.h"
#include "world/breakables/BrokenGlass.h"
#include "world/breakables/Glass.h"

using namespace engine;
using namespace world_test;

namespace {

// A held piece ignores forces until it is made dynamic. The mass of 2 enters the expected
// velocities, so changing it means recalculating them.
json Piece(const std::string& name, Vector3 pos, bool kinematic = true) {
    return {{"name", name},
            {"position", Vec(pos)},
            {"components",
             {{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
              {{"type", "Rigidbody"}, {"mass", 2}, {"isKinematic", kinematic}, {"useGravity", false}}}}};
}

class BreakablesTest : public WorldScene {
protected:
    void SetUp() override {
        WorldScene::SetUp();
        // The shards carry the material "Plain" and no mass of their own, so that the "Shard"
        // material and the mass of 0.25 found later must have come from the pane.
        auto shard = [](const std::string& n, Vector3 p) {
            return json{{"name", n},
                        {"position", Vec(p)},
                        {"components",
                         {{{"type", "Renderer"}, {"materials", {"Plain"}}},
                          {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.05}}},
                          {{"type", "Rigidbody"}, {"useGravity", false}}}}};
        };
        content->AddFile("templates/Shards.json",
                         {{"name", "Shards"}, {"children", {shard("A", {-0.3f, 0, 0}), shard("B", {0.3f, 0, 0})}}});
    }

    // `templates` is how many times the same shard set is listed on the pane. Zero gives an empty
    // list, which the error test needs.
    void LoadBreakables(int templates = 1) {
        json objects = json::array();
        objects.push_back({{"name", "Ceiling"},
                           {"position", {30, 6, 0}},
                           {"components",
                            {{{"type", "Broken"},
                              {"rigidbodies", {"Ceiling/P0#Rigidbody", "Ceiling/P1#Rigidbody"}},
                              {"direction", {0, -40, 0}},
                              {"gate", "Ceiling/Way#NavMeshGate"}}}},
                           {"children", {Piece("P0", {-1, 0, 0}), Piece("P1", {1, 0, 0}),
                                         {{"name", "Way"}, {"components", {{{"type", "NavMeshGate"}}}}}}}});
        json sets = json::array();
        for (int i = 0; i < templates; ++i) sets.push_back("Shards");
        // The turn and the uneven scale are deliberate: with the default pose, shards that failed
        // to copy it would look correct.
        objects.push_back({{"name", "Pane"},
                           {"position", {-30, 2, 10}},
                           {"rotation", {0, 90, 0}},
                           {"scale", {2, 3, 1}},
                           {"components",
                            {{{"type", "Glass"},
                              {"BrokenGlassGO", sets},
                              {"ShardMass", 0.25},
                              {"ShardMaterial", "Shard"},
                              {"direction", {0, 0, 50}}}}}});
        // Created dynamic, because nothing in its test releases it and a push would not move a
        // kinematic body.
        json piece = Piece("Loose", {-30, 1, -10}, false);
        piece["components"].push_back({{"type", "BrokenGlass"}, {"rb", "Loose#Rigidbody"}});
        objects.push_back(piece);
        LoadWorld(objects);
    }

    game::Broken& Ceiling() { return *FindComponent<game::Broken>("Ceiling"); }
    Rigidbody& PieceBody(int i) { return *FindComponent<Rigidbody>("Ceiling/P" + std::to_string(i)); }
};

TEST_F(BreakablesTest, ABurstMakesEveryPieceDynamicWithOneStepOfForceEachTime) {
    LoadBreakables();
    Ceiling().BreakIt();
    Step(1, kStepDt);
    for (int i : {0, 1}) {
        EXPECT_FALSE(PieceBody(i).isKinematic);
        // 40 units of force on 2 of mass for one 0.02 s step.
        EXPECT_NEAR(PieceBody(i).Velocity().y, -0.4f, 1e-4f);
    }
    Step(1, kStepDt);
    EXPECT_NEAR(PieceBody(0).Velocity().y, -0.4f, 1e-4f) << "the force acts for one step only";
    Ceiling().BreakIt();
    Step(1, kStepDt);
    EXPECT_NEAR(PieceBody(0).Velocity().y, -0.8f, 1e-4f) << "a second burst pushes again";
}

TEST_F(BreakablesTest, TurningBackPutsThePiecesAtTheirRecordedPosesAndHoldsThem) {
    struct Case {
        const char* name;
        bool burstFirst;
    };
    for (Case c : {Case{"after a burst", true}, Case{"never burst", false}}) {
        SCOPED_TRACE(c.name);
        LoadBreakables();
        if (c.burstFirst) {
            Ceiling().BreakIt();
            Seconds(0.5f);
            // Guards against a test that proves nothing: one step of force gives 0.4 units per
            // second, so half a second moves a piece about 0.2, well past 0.1.
            ASSERT_GT(Vector3::Distance(PieceBody(0).GetTransform().LocalPosition(), {-1, 0, 0}), 0.1f);
        }
        Ceiling().TurnBack();
        // The wait comes after the pieces are put back, so a piece that kept its velocity would
        // have drifted away from the exact position compared below.
        Seconds(0.2f);
        for (int i : {0, 1}) {
            EXPECT_TRUE(PieceBody(i).isKinematic);
            EXPECT_EQ(PieceBody(i).GetTransform().LocalPosition(), (Vector3{i == 0 ? -1.0f : 1.0f, 0, 0}));
        }
    }
}

// A barricade's way opens with its burst and shuts again when its pieces are put back.
TEST_F(BreakablesTest, TheGateOfTheWayABarricadeBarsFollowsItsPieces) {
    LoadBreakables();
    NavMeshGate& way = *FindComponent<NavMeshGate>("Ceiling/Way");
    ASSERT_FALSE(way.IsOpen());
    Ceiling().BreakIt();
    EXPECT_TRUE(way.IsOpen());
    Seconds(0.5f);
    Ceiling().TurnBack();
    EXPECT_FALSE(way.IsOpen());
}

// Bad scene data ends the one call with an error naming the object, never undefined behaviour.
TEST_F(BreakablesTest, APieceWithoutARecordedPoseOrAnEmptyShardListEndsTheCallWithAnError) {
    ExpectFailure("index 0 out of range (size 0) [in Pane#Glass BreakIt]");
    ExpectFailure("index 2 out of range (size 2) [in Ceiling#Broken TurnBack]");
    LoadBreakables(0);
    Ceiling().BreakIt();
    // The list grows after the poses were recorded, so there are three bodies but two poses.
    // Turning back restores indexes 0 and 1 and fails at 2.
    Ceiling().rigidbodies.push_back(FindComponent<Rigidbody>("Loose"));
    // Called by name with no delay, so both calls run inside the step below, and each error ends
    // its own call and is logged with the object's name.
    Ceiling().Invoke("TurnBack", 0);
    FindComponent<game::Glass>("Pane")->Invoke("BreakIt", 0);
    Step(1, kStepDt);
    EXPECT_TRUE(log.Contains("Ceiling#Broken", LogLevel::Error)) << log.Dump();
    EXPECT_TRUE(log.Contains("Pane#Glass", LogLevel::Error)) << log.Dump();
    EXPECT_TRUE(PieceBody(0).isKinematic) << "the pieces before the bad one are back";
    EXPECT_TRUE(Shown("Pane")) << "no shards, so the pane stays";
}

TEST_F(BreakablesTest, AGlassPaneSwapsItselfForShardsAtItsPose) {
    LoadBreakables();
    game::Glass& pane = *FindComponent<game::Glass>("Pane");
    pane.BreakIt();
    EXPECT_FALSE(Shown("Pane"));
    ASSERT_TRUE(pane.BrokenGlassInstance);
    Transform& shards = pane.BrokenGlassInstance->GetTransform();
    EXPECT_EQ(shards.Parent(), nullptr) << "copied at a world pose with no parent";
    EXPECT_EQ(shards.Position(), (Vector3{-30, 2, 10}));
    EXPECT_TRUE(Quaternion::Approx(shards.Rotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(shards.LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"breakglass"});
    Step(1, kStepDt);
    for (int i = 0; i < shards.ChildCount(); ++i) {
        Object& shard = shards.GetChild(i).GetObject();
        EXPECT_EQ(shard.GetComponent<Renderer>()->SharedMaterial()->Name(), "Shard");
        auto rb = shard.GetComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(rb->mass, 0.25f);
        // The base force of 50 along z plus a random push of at most 100.
        const Vector3 push = rb->Velocity() * (0.25f / kStepDt) - Vector3{0, 0, 50};
        // Mass over step time, 0.25 / 0.02 = 12.5, turns a velocity back into the force behind it,
        // so the base force of 50 alone would give 4 units per second. It is subtracted along the
        // world's z although the pane is turned by 90 degrees, so the direction does not follow
        // the pane.
        EXPECT_LE(push.Magnitude(), 100.0f + 1e-2f);
        EXPECT_GT(rb->Velocity().Magnitude(), 0.0f);
    }
}

TEST_F(BreakablesTest, EveryBreakMakesANewShardSetAndTheDebugKeyBreaksActivePanes) {
    LoadBreakables(1);
    game::Glass& pane = *FindComponent<game::Glass>("Pane");
    pane.BreakIt();
    Object* first = pane.BrokenGlassInstance.Get();
    // The pane is already inactive, yet a direct call still breaks it. The first set is kept in
    // `first` because the field then points at the new one.
    pane.BreakIt();
    EXPECT_NE(pane.BrokenGlassInstance.Get(), first);
    EXPECT_TRUE(first->ActiveSelf()) << "nothing removes the shards";

    // The scene is loaded again because the key acts on active panes only, and the breaks above
    // have hidden this one.
    LoadBreakables(1);
    Input::Script().KeyDown(KeyCode::B);
    Step(1, kStepDt);
    EXPECT_FALSE(Shown("Pane"));
    Input::Script().KeyUp(KeyCode::B);
}

TEST_F(BreakablesTest, TheDronePushesAGlassPieceAlongItsForward) {
    LoadBreakables();
    game::BrokenGlass& piece = *FindComponent<game::BrokenGlass>("Loose");
    piece.OnConllisonDrone({1, 0, 0});
    Step(1, kStepDt);
    // 200 of force on 2 of mass for one step.
    EXPECT_NEAR(FindComponent<Rigidbody>("Loose")->Velocity().x, 2.0f, 1e-3f);
    // The text must match the logged word letter for letter, including its spelling.
    EXPECT_TRUE(log.Contains("colisiomn"));
}

}  // namespace
