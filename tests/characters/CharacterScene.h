#pragma once
// The player's chapter scene with a walkable navigation ground around the player, a sound rig,
// and characters placed on it, each with its own waypoints and kill camera pose.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/types/CharacterTypes.h"
#include "characters/NpcControl.h"
#include "core/player/PlayerScene.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavAgent.h"
#include "support/AudioRig.h"

namespace characters_test {

using nlohmann::json;
using player_test::Vec;

struct Waypoint {
    engine::Vector3 position;
    float yaw = 0;
};

struct CharacterSetup {
    std::string name;  // also the object's name
    std::string type;
    engine::Vector3 position;
    std::vector<Waypoint> waypoints;
    bool agentOn = true;
    json fields = json::object();  // extra fields of the character's component
};

// Where every character's kill puts the player's camera.
inline const engine::Vector3 kKillPosition{3, 1.5f, 2};
inline const engine::Vector3 kKillEuler{10, 40, 0};

// Forward and IsAttack; the attack state's events come with the "NpcAttack" controller.
inline json NpcAnimatorJson(bool attackEvents) {
    json attack = {{"name", "Attack"}, {"length", 1}};
    if (attackEvents)
        attack["events"] = {{{"time", 0.1}, {"method", "PLayerShake"}},
                            {{"time", 0.2}, {"method", "Hammer"}},
                            {{"time", 0.3}, {"method", "ScreamSfx"}}};
    return {{"parameters", {{{"name", "Forward"}, {"type", "float"}}, {{"name", "IsAttack"}, {"type", "trigger"}}}},
            {"defaultState", "Idle"},
            {"states", {{{"name", "Idle"}, {"loop", true}}, attack}},
            {"transitions",
             {{{"from", "Idle"}, {"to", "Attack"}, {"conditions", {{{"parameter", "IsAttack"}, {"mode", "trigger"}}}}}}}};
}

class CharacterScene : public player_test::PlayerScene {
protected:
    void SetUp() override {
        game::RegisterCharacterTypes();
        PlayerScene::SetUp();
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        testing_support::AddAudioContent(*content, {"killplayer", "laserhit", "scream"});
        content->AddFile("animators/Npc.json", NpcAnimatorJson(false));
        content->AddFile("animators/NpcAttack.json", NpcAnimatorJson(true));
    }

    // Table cases load again into the same engine: a death screen of the case before left time stopped.
    void LoadCharacters(const std::vector<CharacterSetup>& characters, const std::string& controller = "Npc") {
        log.Clear();
        engine::Time::SetTimeScale(1);
        Load([&](json& scene) {
            json& objects = scene["objects"];
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if ((*it)["name"] == "Audio") {
                    objects.erase(it);
                    break;
                }
            for (json& o : testing_support::AudioRigObjects()) objects.push_back(o);
            // Walkable around the player at the origin: x in [-5, 25], z in [-15, 15], top at y = 0.
            objects.push_back({{"name", "NavGround"},
                               {"position", {10, -0.5, 0}},
                               {"components",
                                {{{"type", "BoxCollider"}, {"size", {30, 1, 30}}}, {{"type", "NavMeshSource"}}}}});
            objects.push_back({{"name", "KillPose"}, {"position", Vec(kKillPosition)}, {"rotation", Vec(kKillEuler)}});
            for (const CharacterSetup& c : characters) {
                json marks = json::array();
                json paths = json::array();
                for (size_t i = 0; i < c.waypoints.size(); ++i) {
                    const std::string w = "W" + std::to_string(i);
                    marks.push_back({{"name", w},
                                     {"position", Vec(c.waypoints[i].position)},
                                     {"rotation", {0, c.waypoints[i].yaw, 0}}});
                    paths.push_back(c.name + "Marks/" + w);
                }
                objects.push_back({{"name", c.name + "Marks"}, {"children", marks}});
                json component = {{"type", c.type},
                                  {"animator", c.name + "#Animator"},
                                  {"agent", c.name + "#NavAgent"},
                                  {"targetTransforms", paths},
                                  {"camKillPlayerTrans", "KillPose"}};
                component.update(c.fields);
                objects.push_back({{"name", c.name},
                                   {"position", Vec(c.position)},
                                   {"components",
                                    {component,
                                     {{"type", "Animator"}, {"controller", controller}},
                                     {{"type", "NavAgent"}, {"enabled", c.agentOn}}}}});
            }
        });
    }

    template <class T = game::NpcControl>
    T& Character(const std::string& name) {
        T* c = FindComponent<T>(name);
        if (!c) throw std::runtime_error("no character " + name);
        return *c;
    }

    static float Forward(const game::NpcControl& c) { return c.animator->GetFloat(game::Constant::Forward); }

    static float Horizontal(engine::Vector3 a, engine::Vector3 b) {
        return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    // Steps until the walk is over (or `limit` seconds have passed); true when it ended.
    bool WalkEnds(const game::NpcControl& c, float limit = 10) {
        for (float t = 0; t < limit; t += kStepDt) {
            if (!c.ismove) return true;
            Step(1, kStepDt);
        }
        return !c.ismove;
    }

    engine::Transform& PlayerCamera() { return body->cameracontrol->GetTransform(); }
};

}  // namespace characters_test
