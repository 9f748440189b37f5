/*
 * Checks the base lock, which tests how many keys of one id are held, together with a switch and a
 * plain target that react to a drone's touch. Load builds a scene with all three and wires their
 * events to two recorders, one for success and one for defeat. Tests add keys through the item
 * manager, call the component directly, then read the recorded events and the audio trace. Both
 * traces are emptied at the end of a load, so expectations cover only what the test itself does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderTypes.h"
#include "support/AudioRig.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "tests/world/locks/LockScene.h"
#include "app/types/WorldTypes.h"
#include "world/items/ItemManager.h"
#include "world/locks/CheckCollisonDrone.h"
#include "world/locks/ClickLock.h"
#include "world/locks/Lock.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// A scene with key counts, an audio manager, a lock, a drone switch, a drone-touch target and a
// listener for their events.
class LockTest : public LockScene {
protected:
    // Registers types, starts the fixture and adds content, in that order, before a scene can be
    // loaded. Clip and material names used in Load have to be listed here.
    void SetUp() override { Prepare({"click", "defeat", "unlock"}, {"Off", "On", "Done", "Glass"}); }

    // One event entry that calls Ping on a recorder. The trace then holds the recorder's name with
    // ".Ping", which is what Outcome compares.
    static json Ping(const std::string& listener) {
        return {{{"target", listener + "#Recorder"}, {"method", "Ping"}}};
    }

    // The arguments id, totalKey and isPlaySound go to the lock alone; switchMaterials goes to the
    // switch's renderer, whose second slot is the indicator.
    void Load(int id, int totalKey, bool isPlaySound = true, json switchMaterials = {"Glass", "Off"}) {
        json objects = BaseObjects();
        objects.push_back({{"name", "Lock"},
                           {"components",
                            {{{"type", "BoxCollider"}},
                             {{"type", "Lock"},
                              {"id", id},
                              {"totalKey", totalKey},
                              {"isPlaySound", isPlaySound},
                              {"m_collider", "Lock#BoxCollider"},
                              {"success", Ping("Listener")},
                              {"defeat", Ping("Refusals")}}}}});
        // The switch has no defeat event: a touch can only succeed.
        objects.push_back({{"name", "Switch"},
                           {"components",
                            {{{"type", "BoxCollider"}},
                             {{"type", "Renderer"}, {"materials", switchMaterials}},
                             {{"type", "ClickLock"},
                              {"m_collider", "Switch#BoxCollider"},
                              {"meshRenderer", "Switch#Renderer"},
                              {"materialOff", "Off"},
                              {"materialOn", "On"},
                              {"materialDone", "Done"},
                              {"success", Ping("Listener")}}}}});
        // Needs no collider, because the tests call the touch method directly.
        objects.push_back({{"name", "Target"}, {"components", {{{"type", "CheckCollisonDrone"}, {"success", Ping("Listener")}}}}});
        LoadWithListeners(objects);
    }

    // Goes through the current GameManager, so a reference taken before another Load must not be
    // used after it.
    game::ItemManager& Keys() { return *game::GameManager::ins->itemManager; }
    game::Lock& TheLock() { return *FindComponent<game::Lock>("Lock"); }
    game::ClickLock& Switch() { return *FindComponent<game::ClickLock>("Switch"); }

    // The events raised so far: success reaches "Listener", defeat "Refusals".
    static std::string Outcome() {
        std::string out;
        // Anything that is not a ping on "Listener" counts as defeat. That holds because update
        // recording is turned off and the trace cleared while loading, leaving pings as the
        // entries these tests cause.
        for (const std::string& e : Trace())
            out += (out.empty() ? "" : " ") + std::string(e == "Listener.Ping" ? "success" : "defeat");
        return out.empty() ? "none" : out;
    }
    // Counts both ways of starting a clip and skips other audio events, so a test need not know
    // which one a component uses.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const AudioTraceEntry& e : AudioSystem::Current().Trace().Entries())
            if (e.event == AudioEvent::Play || e.event == AudioEvent::PlayOneShot) out.push_back(e.clip);
        return out;
    }
    // The indicator is slot 1. A renderer with a single slot has none and yields "-".
    std::string Indicator() {
        auto materials = FindComponent<Renderer>("Switch")->SharedMaterials();
        return materials.size() < 2 ? "-" : materials[1]->Name();
    }
};

TEST_F(LockTest, SelectingPassesOnEnoughKeysOfItsIdOrWhenNoneAreNeeded) {
    struct Case {
        const char* name;
        int id, totalKey;
        std::vector<int> keysHeld;  // key ids picked up before the selection
        bool passes;
    };
    // Passing means totalKey is 0 or the count for the lock's own id has reached it. In the row
    // with seven keys only two have id 2, and 2 is less than 3, so it is refused.
    const Case cases[] = {
        {"no key needed, none held", 4, 0, {}, true},
        {"no key needed, other keys held", 1, 0, {2, 2}, true},
        {"two of three", 2, 3, {2, 2}, false},
        {"three of three", 2, 3, {2, 2, 2}, true},
        {"more than needed", 2, 1, {2, 2}, true},
        {"keys of other ids never count", 2, 3, {1, 1, 3, 3, 3, 2, 2}, false},
        {"no keys at all", 0, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, so keys from the case before do not add up.
        Load(c.id, c.totalKey);
        for (int k : c.keysHeld) Keys().AddItem(k);
        // A copy, not a reference: otherwise the later comparison would hold the list against
        // itself.
        const std::vector<int> countsBefore = Keys().items;
        TheLock().Select();
        EXPECT_EQ(Outcome(), c.passes ? "success" : "defeat");
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.passes ? "click" : "defeat"});
        EXPECT_EQ(Keys().items, countsBefore) << "keys are not used up";
    }
}

TEST_F(LockTest, EverySelectionTestsTheCountsAgain) {
    Load(2, 3);
    Keys().AddItem(2);
    Keys().AddItem(2);
    TheLock().Select();
    EXPECT_EQ(Outcome(), "defeat");
    Keys().AddItem(2);
    TheLock().Select();
    // Selected twice with three keys held. Both succeed, since the keys stay and the lock keeps no
    // solved state.
    TheLock().Select();
    EXPECT_EQ(Outcome(), "defeat success success") << "a base lock succeeds again";
}

TEST_F(LockTest, ASilentLockStillReportsItsOutcome) {
    // With no keys held, 0 gives the passing case and 1 the refused one, so silence is checked for
    // both outcomes.
    for (int totalKey : {0, 1}) {
        SCOPED_TRACE("totalKey " + std::to_string(totalKey));
        Load(0, totalKey, false);
        TheLock().Select();
        EXPECT_EQ(Outcome(), totalKey == 0 ? "success" : "defeat");
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(LockTest, AutoSolveSucceedsAndOnActiveSwitchesTheCollider) {
    // Five keys are needed and none is held, so Select would be refused. Success here shows that
    // AutoSolve does not look at the counts.
    Load(3, 5);
    TheLock().AutoSolve();
    EXPECT_EQ(Outcome(), "success");
    EXPECT_TRUE(Sounds().empty()) << "an auto-solve is silent";
    TheLock().OnActive(false);
    EXPECT_FALSE(TheLock().m_collider->Enabled());
    TheLock().OnActive(true);
    EXPECT_TRUE(TheLock().m_collider->Enabled());
}

TEST_F(LockTest, TheDroneSwitchOpensOnTouchAndThenIgnoresSetActive) {
    Load(0, 0);
    game::ClickLock& s = Switch();
    s.SetActive(false);
    EXPECT_FALSE(s.m_collider->Enabled()) << "a hidden switch cannot be touched";
    EXPECT_EQ(Indicator(), "Off");
    s.SetActive(true);
    EXPECT_TRUE(s.m_collider->Enabled());
    EXPECT_EQ(Indicator(), "On");

    // One touch opens the switch, turns off its collider, changes the indicator, plays the sound
    // and raises success.
    s.OnConllisonDrone(Vector3{0, 0, 1});
    EXPECT_TRUE(s.isOpen);
    EXPECT_FALSE(s.m_collider->Enabled());
    EXPECT_EQ(Indicator(), "Done");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"unlock"});
    EXPECT_EQ(Trace(), std::vector<std::string>{"Listener.Ping"});

    // Before opening, this call turned the collider on and showed "On". With isOpen set it changes
    // neither.
    s.SetActive(true);
    EXPECT_FALSE(s.m_collider->Enabled());
    EXPECT_EQ(Indicator(), "Done");
    s.OnConllisonDrone(Vector3{});  // a hint reward's direct call on an open switch
    EXPECT_EQ(Trace().size(), 2u);
}

TEST_F(LockTest, ASwitchWithOneMaterialKeepsItsLook) {
    // With a single slot there is no indicator to change. Activation and touch must still work and
    // must not add a second material.
    Load(0, 0, true, {"Glass"});
    Switch().SetActive(true);
    Switch().OnConllisonDrone(Vector3{});
    // Reading the slots gives the renderer its own copy, which looks the same.
    EXPECT_EQ(FindComponent<Renderer>("Switch")->SharedMaterials().front()->Name().rfind("Glass", 0), 0u);
    EXPECT_EQ(FindComponent<Renderer>("Switch")->MaterialCount(), 1);
    EXPECT_EQ(Trace(), std::vector<std::string>{"Listener.Ping"});
}

TEST_F(LockTest, DroneTouchTargetsAreFoundOnTheTouchedObject) {
    Load(0, 0);
    struct Case {
        const char* path;
        bool isTarget;
    };
    for (Case c : {Case{"Target", true}, Case{"Switch", true}, Case{"Lock", false}}) {
        SCOPED_TRACE(c.path);
        // The scene is loaded once for all three paths, so the trace is emptied by hand to keep
        // the count of 2 per target.
        Trace().clear();
        // The search goes by interface: it finds the target and the switch through the same type,
        // and returns null for the lock, which does not take touches.
        game::ICollisionDrone* target = game::ICollisionDrone::Find(*Find(c.path));
        ASSERT_EQ(target != nullptr, c.isTarget);
        if (!target) continue;
        target->OnConllisonDrone(Vector3{1, 0, 0});
        // For the switch this second touch arrives when it is already open, and success is raised
        // all the same.
        target->OnConllisonDrone(Vector3{1, 0, 0});
        EXPECT_EQ(Trace().size(), 2u) << "every touch raises success";
    }
}

}  // namespace
