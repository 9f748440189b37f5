#pragma once
// The base of the lock scenes: the types locks need, clips and indicator materials in content,
// and the objects every lock scene starts with (the audio rig and the key counts).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "app/types/WorldTypes.h"

namespace testing_support {

class LockScene : public EngineFixture {
protected:
    void Prepare(const std::vector<std::string>& clips, const std::vector<std::string>& materials) {
        RegisterTestComponents();
        game::RegisterCoreTypes();
        game::RegisterWorldTypes();
        game::RegisterAudioTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        EngineFixture::SetUp();
        AddAudioContent(*content, clips);
        for (const std::string& m : materials)
            content->AddFile("assets/" + m + ".json", {{"type", "Material"}, {"name", m}});
    }

    static nlohmann::json BaseObjects() {
        nlohmann::json objects = AudioRigObjects();
        objects.push_back(
            {{"name", "Game"},
             {"components", {{{"type", "GameManager"}, {"itemManager", "Game#ItemManager"}}, {{"type", "ItemManager"}}}}});
        return objects;
    }

    // Adds the recorders "Listener" (success) and "Refusals" (defeat), loads, and starts every
    // trace empty.
    void LoadWithListeners(nlohmann::json objects) {
        for (const char* listener : {"Listener", "Refusals"})
            objects.push_back({{"name", listener}, {"components", {{{"type", "Recorder"}}}}});
        ASSERT_TRUE(LoadScene({{"objects", objects}})) << log.Dump();
        Step();
        FindComponent<Recorder>("Listener")->recordUpdates = false;
        FindComponent<Recorder>("Refusals")->recordUpdates = false;
        Trace().clear();
        engine::AudioSystem::Current().Trace().Clear();
    }
};

}  // namespace testing_support
