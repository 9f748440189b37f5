#pragma once
// The player's world scene with the characters registered and the sounds of chapter 4's fight,
// trap and panels; helpers build a character head with an aim constraint.
#include <string>
#include <vector>

#include "characters/CharacterTypes.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "tests/world/WorldScene.h"

namespace fight_test {

using nlohmann::json;
using player_test::Vec;

class FightScene : public world_test::WorldScene {
protected:
    void SetUp() override {
        game::RegisterCharacterTypes();
        WorldScene::SetUp();
        testing_support::AddAudioContent(*content, {"fall", "error", "pickup", "lightturnon", "slammachine",
                                                    "screwwrench", "laserhit", "fire", "water", "petro", "electric",
                                                    "mutter"});
        content->AddFile("animators/Giant.json",
                         {{"parameters",
                           {{{"name", "AttackType"}, {"type", "int"}},
                            {{"name", "IsAttack"}, {"type", "trigger"}},
                            {{"name", "ActionType"}, {"type", "int"}},
                            {{"name", "IsAction"}, {"type", "trigger"}},
                            {{"name", "IsDie"}, {"type", "trigger"}}}},
                          {"defaultState", "Idle"},
                          {"states", {{{"name", "Idle"}, {"loop", true}}}}});
    }

    // A head child "Head" whose aim constraint looks at `target`, starting at `weight`.
    static json Head(const std::string& target, float weight) {
        return {{"name", "Head"},
                {"position", {0, 1.5, 0}},
                {"components",
                 {{{"type", "MultiAimConstraint"},
                   {"weight", weight},
                   {"data", {{"sourceObjects", {{{"transform", target}, {"weight", 1}}}}}}}}}};
    }

    // The giant "Giant" at `at` turned by `yaw`, with "LaserTarget" and its kill camera pose
    // "KillPose"; it aims at "Target", which the caller adds. Punches up to 5 away; a punch holds
    // the turn 1 s, a laser 2 s + 1 s; attacks come 3 s apart. Its events note "fire",
    // "electric" and "dead".
    static json GiantObjects(engine::Vector3 at, float yaw) {
        const std::string g = "Giant/";
        json laser = {{"name", "Laser"},
                      {"position", {0, 6, 1}},
                      {"components",
                       {{{"type", "Laser"},
                         {"HitEffect", g + "Laser/Hit#ParticleSystem"},
                         {"Flash", g + "Laser/Flash"},
                         {"MaxLength", 20},
                         {"laserTrans", g + "Laser/Beam"}}}},
                      {"children",
                       {{{"name", "Beam"}, {"active", false}},
                        {{"name", "Hit"}, {"active", false}, {"components", {{{"type", "ParticleSystem"}}}}},
                        {{"name", "Flash"}, {"active", false}}}}};
        json punch = {{"name", "Punch"},
                      {"active", false},
                      {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "Sensor"}}}}};
        json giant = {{"name", "Giant"},
                      {"position", Vec(at)},
                      {"rotation", {0, yaw, 0}},
                      {"components",
                       {{{"type", "BrakkaGiantControl"},
                         {"takeDameFire", world_test::Note("fire")},
                         {"takeDameElectric", world_test::Note("electric")},
                         {"isDie", world_test::Note("dead")},
                         {"animator", "Giant#Animator"},
                         {"npcLookAt", "Giant#NpcLookAt"},
                         {"targetTrans", "Target"},
                         {"camPunchKillPlayer", "KillPose"},
                         {"punchSensor", g + "Punch#Sensor"},
                         {"laser", g + "Laser#Laser"},
                         {"laserTarget", "LaserTarget"},
                         {"timePunch", 1},
                         {"timeShootLaser", 2},
                         {"timeDeLayAttack", 3},
                         {"punchRange", 5},
                         {"shockFx", g + "Shock#ParticleSystem"},
                         {"fireFx", g + "Fire#ParticleSystem"}},
                        {{"type", "Animator"}, {"controller", "Giant"}},
                        {{"type", "NpcLookAt"},
                         {"multiAimConstraint", g + "Head#MultiAimConstraint"},
                         {"targetTrans", "Target"},
                         {"canLockAt", true}}}},
                      {"children",
                       {Head("Target", 1),
                        punch,
                        laser,
                        {{"name", "Shock"}, {"components", {{{"type", "ParticleSystem"}}}}},
                        {{"name", "Fire"}, {"components", {{{"type", "ParticleSystem"}}}}}}}};
        return json::array({{{"name", "LaserTarget"}}, {{"name", "KillPose"}, {"position", {3, 4, 5}}, {"rotation", {10, 40, 0}}}, giant});
    }

    // The world yaw of `path`'s forward axis, in degrees from +z towards +x, within -180..180.
    float Yaw(const std::string& path) {
        const engine::Vector3 f = Find(path)->GetTransform().Forward();
        return std::atan2(f.x, f.z) * engine::Mathf::kRad2Deg;
    }
};

}  // namespace fight_test
