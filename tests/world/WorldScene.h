#pragma once
// The player's chapter scene with a sound rig, the world's sounds and materials in content, and
// a recorder "Listener" for the events of the objects each test adds.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/player/PlayerScene.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTrace.h"
#include "support/AudioRig.h"
#include "support/TestComponents.h"

namespace world_test {

using nlohmann::json;
using player_test::Vec;

// A binding that notes `what` on the listener: Trace() then holds "Listener.Say(what)".
inline json Note(const std::string& what) {
    return json::array({{{"target", "Listener#Recorder"}, {"method", "Say"}, {"arg", what}}});
}

class WorldScene : public player_test::PlayerScene {
protected:
    void SetUp() override {
        testing_support::RegisterTestComponents();
        PlayerScene::SetUp();
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        testing_support::AddAudioContent(
            *content, {"click", "jump", "bounce", "elevator", "crank", "ziplinedrop", "lightturnon", "seamine",
                       "laserhit", "fall", "breakglass", "success", "error", "rotate", "flourdrop", "milkpour",
                       "cakestir", "microwaveopen", "microwaveuse", "microwaveclose", "flame", "opendoor"});
        for (const char* m : {"Lit", "Unlit", "Alarm", "Base", "Pressed", "Plain", "Shard"})
            content->AddFile(std::string("assets/") + m + ".json", {{"type", "Material"}, {"name", m}});
    }

    // Loads the player scene with `objects` added, starts every trace empty.
    void LoadWorld(const json& objects) {
        log.Clear();
        engine::Time::SetTimeScale(1);
        Load([&](json& scene) {
            json& all = scene["objects"];
            for (auto it = all.begin(); it != all.end(); ++it)
                if ((*it)["name"] == "Audio") {
                    all.erase(it);
                    break;
                }
            for (const json& o : testing_support::AudioRigObjects()) all.push_back(o);
            // Hand items by index: the remote, the flour bag, milk, the spoon (also gift 3), the cake, gift 5.
            json& game = player_test::Named(scene, "Game");
            game["components"][0]["itemManager"] = "Game#ItemManager";
            game["components"].push_back({{"type", "ItemManager"}});
            json& player = player_test::Named(scene, "Player");
            json hands = json::array();
            json items = json::array();
            for (const char* h : {"Remote", "Flour", "Milk", "Spoon", "Cake", "Gift5"}) {
                hands.push_back({{"name", h}, {"active", false}, {"position", {0.3, 1.2, 0.5}}, {"rotation", {0, 30, 0}}});
                items.push_back(std::string("Player/Hands/") + h);
            }
            for (json& c : player["components"])
                if (c["type"] == "PlayerItem") c["items"] = items;
            for (json& child : player["children"])
                if (child["name"] == "Hands") child["children"] = hands;
            all.push_back({{"name", "Listener"}, {"components", {{{"type", "Recorder"}}}}});
            for (const json& o : objects) all.push_back(o);
        });
        FindComponent<testing_support::Recorder>("Listener")->recordUpdates = false;
        testing_support::Trace().clear();
        engine::AudioSystem::Current().Trace().Clear();
    }

    // What the listener noted, in order, without the "Listener.Say(...)" wrapping.
    static std::vector<std::string> Notes() {
        std::vector<std::string> out;
        for (const std::string& e : testing_support::Trace())
            if (e.rfind("Listener.Say(", 0) == 0) out.push_back(e.substr(13, e.size() - 14));
        return out;
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const engine::AudioTraceEntry& e : engine::AudioSystem::Current().Trace().Entries())
            if (e.event == engine::AudioEvent::Play || e.event == engine::AudioEvent::PlayOneShot)
                out.push_back(e.clip);
        return out;
    }
    static void ClearTraces() {
        testing_support::Trace().clear();
        engine::AudioSystem::Current().Trace().Clear();
    }

    bool Shown(const std::string& path) {
        engine::Object* o = Find(path);
        return o && o->ActiveSelf();
    }
};

}  // namespace world_test
