// Chasers on the chapter rig, where the player object and its walking body are apart: the chase
// runs to the body.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterScene.h"
#include "app/types/CharacterTypes.h"
#include "characters/NpcControl.h"
#include "core/player/RigPlayerScene.h"
#include "platform/navigation/NavAgent.h"

using namespace engine;
using nlohmann::json;

namespace {

// Places one chaser at a time in the rig scene. As the base is not CharacterScene, it registers
// the types and adds the animator controller itself.
class ChaseOnRigTest : public player_test::RigPlayerScene {
protected:
    void SetUp() override {
        game::RegisterCharacterTypes();
        RigPlayerScene::SetUp();
        content->AddFile("animators/Npc.json", characters_test::NpcAnimatorJson(false));
    }

    // The agent starts disabled, so the chase has to switch it on. The returned reference belongs
    // to the scene just loaded and should not be kept past the next load.
    game::NpcControl& LoadChaser(const std::string& type) {
        Load([&](json& scene) {
            json& objects = scene["objects"];
            objects.push_back({{"name", "NavGround"},
                               {"position", {10, -0.5, 0}},
                               {"components",
                                {{{"type", "BoxCollider"}, {"size", {30, 1, 30}}}, {{"type", "NavMeshSource"}}}}});
            // Serves as both the only waypoint and the kill camera pose, just so that each
            // reference leads somewhere.
            objects.push_back({{"name", "Mark"}, {"position", {20, 0, -10}}});
            objects.push_back({{"name", "Chaser"},
                               {"position", {20, 0, -10}},
                               {"components",
                                {{{"type", type},
                                  {"animator", "Chaser#Animator"},
                                  {"agent", "Chaser#NavAgent"},
                                  {"targetTransforms", {"Mark"}},
                                  {"camKillPlayerTrans", "Mark"}},
                                 {{"type", "Animator"}, {"controller", "Npc"}},
                                 {{"type", "NavAgent"}, {"enabled", false}}}}});
        });
        return *FindComponent<game::NpcControl>("Chaser");
    }

    // Leaves height out, since the body and the point on the ground may differ in it.
    static float Horizontal(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

TEST_F(ChaseOnRigTest, TheChaseRunsToTheWalkingBodyNotThePlayerObject) {
    for (const char* type : {"AlienControl", "BrakkaControl", "ScourellaControl"}) {
        SCOPED_TRACE(type);
        game::NpcControl& npc = LoadChaser(type);
        ASSERT_NE(&body->GetObject(), &player->GetObject()) << "the rig keeps the body apart from the player";
        player->PlayerTeleport({4, 0, 3});
        // Looked up by name on the actual type, so one loop can drive three character types
        // through the NpcControl base.
        const MethodInfo* chase = npc.Type().FindMethod("Chase");
        ASSERT_NE(chase, nullptr);
        chase->call(npc, Arg{});
        EXPECT_LT(Horizontal(npc.agent->Destination(), {4, 0, 3}), 0.1f);
        // Each wait is longer than the half second between two updates of the chase, so the
        // destination has been set anew before it is read.
        Seconds(0.6f);
        player->GetTransform().SetPosition({-8, 0, -8});  // the player object moving must not matter
        Seconds(0.6f);
        EXPECT_LT(Horizontal(npc.agent->Destination(), BodyTransform().Position()), 0.1f);
    }
}

}  // namespace
