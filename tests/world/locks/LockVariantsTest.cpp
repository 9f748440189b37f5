/*
 * Covers three locks built on the key-counting one: a card reader that blinks on refusal, a stand
 * that shows a stone, and a spot that poses characters. Load places all three in one scene with
 * the same key requirement, so a table can select any of them through the base type. Outcomes are
 * read from recorded events, played clips, colliders and material slots. The timed effects, blink
 * and delayed glow, are followed in frames of 0.05 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/types/AudioTypes.h"
#include "app/types/CoreTypes.h"
#include "core/GameManager.h"
#include "platform/EngineError.h"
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
#include "world/locks/CardLock.h"
#include "world/locks/ElementalMonument.h"
#include "world/locks/TakePhoto.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

// A card reader, an element stand and a photo spot, each needing `totalKey` keys of id 2, with
// listeners for success ("Listener") and defeat ("Refusals").
class LockVariantsTest : public LockScene {
protected:
    // Lists each clip and material the scene names, since content has to be in place before Load
    // runs.
    void SetUp() override { Prepare({"click", "defeat", "success", "error"}, {"Off", "On", "Done", "Error", "Glass", "Stone", "Lit"}); }

    // Only the success method can be chosen. Passing "Touch" lets a test hook code into the moment
    // success is raised; defeat is a plain ping throughout.
    static json Events(const std::string& method = "Ping") {
        return {{"success", {{{"target", "Listener#Recorder"}, {"method", method}}}},
                {"defeat", {{{"target", "Refusals#Recorder"}, {"method", "Ping"}}}}};
    }
    // Fills in what the three share: id 2, a collider and the reference to it by object name. The
    // lock goes in last, after the components it refers to. It is taken by value because the
    // function adds fields to it.
    static json LockObject(const std::string& name, json lock, json extraComponents = json::array()) {
        lock["id"] = 2;
        lock["m_collider"] = name + "#BoxCollider";
        json components = {{{"type", "BoxCollider"}}};
        for (auto& c : extraComponents) components.push_back(c);
        components.push_back(lock);
        return {{"name", name}, {"components", components}};
    }

    // One totalKey and one sound setting go to all three locks, so a test picks the lock by path
    // and not by different data.
    void Load(int totalKey, bool isPlaySound = true, json readerMaterials = {"Glass", "Off"},
              const std::string& successMethod = "Ping") {
        json objects = BaseObjects();
        json reader = Events(successMethod);
        // Merges into the object from Events, so the success and defeat entries stay beside the
        // reader's own fields.
        reader.update({{"type", "CardLock"},
                       {"totalKey", totalKey},
                       {"isPlaySound", isPlaySound},
                       {"meshRenderer", "Reader#Renderer"},
                       {"materialDone", "Done"},
                       {"materialOn", "On"},
                       {"materialOff", "Off"},
                       {"materialError", "Error"}});
        objects.push_back(LockObject("Reader", reader, {{{"type", "Renderer"}, {"materials", readerMaterials}}}));
        json stand = Events(successMethod);
        stand.update({{"type", "ElementalMonument"},
                      {"totalKey", totalKey},
                      {"isPlaySound", isPlaySound},
                      {"stone", "Stone"},
                      {"meshRenderer", "Stand#Renderer"},
                      {"materialSuccess", "Lit"}});
        objects.push_back(LockObject("Stand", stand, {{{"type", "Renderer"}, {"materials", {"Stone"}}}}));
        // Starts hidden, so that its showing can be put down to the stand.
        objects.push_back({{"name", "Stone"}, {"active", false}});
        json photo = Events(successMethod);
        photo.update({{"type", "TakePhoto"},
                      {"totalKey", totalKey},
                      {"isPlaySound", isPlaySound},
                      {"Npcs", {"Group/A", "B"}},
                      {"NpcTrans", {"PoseA", "Turned/PoseB"}}});
        objects.push_back(LockObject("Photo", photo));
        // Character A sits under a moved and turned parent, so its local and world poses differ.
        // Copying a pose into local values would put it in the wrong place.
        objects.push_back({{"name", "Group"},
                           {"position", {5, 0, 0}},
                           {"rotation", {0, 90, 0}},
                           {"children", {{{"name", "A"}, {"position", {1, 0, 0}}}}}});
        objects.push_back({{"name", "B"}, {"position", {0, 0, -3}}});
        objects.push_back({{"name", "PoseA"}, {"position", {-2, 1, 4}}, {"rotation", {0, 45, 0}}});
        // The second pose has the same trap on the other side: at local (0, 0, 2) under a half
        // turn at (10, 0, 10), its world position is (10, 0, 8).
        objects.push_back({{"name", "Turned"},
                           {"position", {10, 0, 10}},
                           {"rotation", {0, 180, 0}},
                           {"children", {{{"name", "PoseB"}, {"position", {0, 0, 2}}, {"rotation", {30, 0, 0}}}}}});
        LoadWithListeners(objects);
    }

    void HoldKeys(int n) {
        // Adds id 2, the id LockObject gives to every lock here, so each key counts for all three.
        for (int i = 0; i < n; ++i) game::GameManager::ins->itemManager->AddItem(2);
    }
    // Looks for the base type, which also finds the derived lock on the object. Select then runs
    // the behaviour of that kind.
    game::Lock& LockAt(const std::string& path) { return *FindComponent<game::Lock>(path); }
    bool ColliderOn(const std::string& path) { return FindComponent<BoxCollider>(path)->Enabled(); }

    static std::string Outcome() {
        std::string out;
        for (const std::string& e : Trace()) {
            // Success has two spellings, since the event method may be Ping or Touch. Other trace
            // entries map to null and are left out, not taken for defeat.
            const char* what = e == "Listener.Ping" || e == "Listener.Touched" ? "success"
                               : e == "Refusals.Ping"                          ? "defeat"
                                                                               : nullptr;
            if (what) out += (out.empty() ? "" : " ") + std::string(what);
        }
        return out.empty() ? "none" : out;
    }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const AudioTraceEntry& e : AudioSystem::Current().Trace().Entries())
            if (e.event == AudioEvent::Play || e.event == AudioEvent::PlayOneShot) out.push_back(e.clip);
        return out;
    }
    // Gives "-" for a slot the renderer does not have, so tests with one material can ask for any
    // slot.
    std::string Slot(const std::string& path, size_t slot) {
        const auto& materials = FindComponent<Renderer>(path)->SharedMaterials();
        return slot < materials.size() ? materials[slot]->Name() : "-";
    }
    std::string Indicator() { return Slot("Reader", 1); }
};

TEST_F(LockVariantsTest, OutcomesOfEachLockKind) {
    struct Case {
        const char* name;
        const char* lock;
        int keysHeld;
        bool isPlaySound;
        const char* outcome;
        std::vector<std::string> sounds;
        bool colliderAfter;
        const char* indicator;  // the card reader's slot 1 right after the selection
        bool stoneShown;
    };
    // Every lock needs two keys. The reader's refusal raises no defeat event, so its outcome is
    // "none", and its "error" clip plays even with sound off, while "click" and "defeat" obey the
    // setting. Success turns off the collider of the reader and the stand but not of the photo
    // spot. Rows for the other locks expect the reader to stay "Off".
    const Case cases[] = {
        {"reader opens", "Reader", 2, true, "success", {"click", "success"}, false, "Done", false},
        {"reader refuses and blinks instead of raising defeat", "Reader", 1, true, "none", {"defeat", "error"}, true, "Error", false},
        {"silent reader still says error", "Reader", 0, false, "none", {"error"}, true, "Error", false},
        {"stand takes the stone", "Stand", 2, true, "success", {"click"}, false, "Off", true},
        {"stand refuses", "Stand", 1, true, "defeat", {"defeat"}, true, "Off", false},
        {"photo spot is a plain lock", "Photo", 3, true, "success", {"click"}, true, "Off", false},
        {"photo spot refuses", "Photo", 0, false, "defeat", {}, true, "Off", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads for each row: a key, a shown stone or a switched-off collider would otherwise
        // carry over to the next.
        Load(2, c.isPlaySound);
        HoldKeys(c.keysHeld);
        LockAt(c.lock).Select();
        EXPECT_EQ(Outcome(), c.outcome);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(ColliderOn(c.lock), c.colliderAfter);
        EXPECT_EQ(Indicator(), c.indicator);
        EXPECT_EQ(Find("Stone")->ActiveInHierarchy(), c.stoneShown);
    }
}

TEST_F(LockVariantsTest, TheReaderBlinksRedTwiceAndCanBeRetriedAtOnce) {
    // One key needed and none held, so the selection is refused and the blink starts.
    Load(1);
    LockAt("Reader").Select();
    // Each change of the indicator and the clock when it was seen, in 0.05 s frames.
    std::vector<std::string> looks{Indicator()};
    // Holds a time for each look; the first is "Error" at 0, seen right after the selection.
    std::vector<float> at{0};
    // Covers 1 s. The changes are due near 0.2, 0.4 and 0.6 s, so the remaining frames would
    // reveal a blink too many.
    for (int frame = 1; frame <= 20; ++frame) {
        Step(1, 0.05f);
        if (Indicator() != looks.back()) {
            looks.push_back(Indicator());
            at.push_back(0.05f * static_cast<float>(frame));
        }
        EXPECT_TRUE(ColliderOn("Reader")) << "the collider stays on through the blink";
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"Error", "On", "Error", "On"}));
    ASSERT_EQ(at.size(), 4u);
    // The tolerance is one frame plus a little for rounding, because a change is seen at the end
    // of the frame in which it happens.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.2f * static_cast<float>(i), 0.051f) << "change " << i;

    // The refusal leaves no lasting block: with the missing key added, the same call succeeds.
    HoldKeys(1);
    LockAt("Reader").Select();
    EXPECT_EQ(Outcome(), "success");
    EXPECT_EQ(Indicator(), "Done");
}

TEST_F(LockVariantsTest, DeactivatingTheReaderStopsTheBlink) {
    Load(1);
    LockAt("Reader").Select();
    // One frame in, the first "Error" phase is still showing, and it is then cut off by the
    // deactivation.
    Step(1, 0.05f);
    Find("Reader")->SetActive(false);
    // A full second, longer than the whole blink, so a blink that went on while inactive would
    // have ended on "On".
    Step(20, 0.05f);
    Find("Reader")->SetActive(true);
    // Runs 0.25 s, more than one 0.2 s phase. A blink that resumed on activation would have
    // changed the look by then.
    Step(5, 0.05f);
    EXPECT_EQ(Indicator(), "Error");
}

TEST_F(LockVariantsTest, AReaderWithOneMaterialKeepsItsLook) {
    Load(1, true, {"Glass"});
    game::CardLock& reader = *FindComponent<game::CardLock>("Reader");
    // Walks through each path that sets the indicator: off, on, the blink after a refusal, and
    // success. None may fail or add a slot when slot 1 is missing.
    reader.OnActive(false);
    EXPECT_FALSE(ColliderOn("Reader"));
    reader.OnActive(true);
    LockAt("Reader").Select();
    Step(20, 0.05f);
    HoldKeys(1);
    LockAt("Reader").Select();
    EXPECT_EQ(Outcome(), "success");
    // The first pair belongs to the refusal, the second to the success; in each, the base lock's
    // clip comes before the reader's own.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"defeat", "error", "click", "success"}));
    EXPECT_EQ(FindComponent<Renderer>("Reader")->MaterialCount(), 1);
    // Reading the slots gives the renderer its own copy, which looks the same.
    EXPECT_EQ(Slot("Reader", 0).rfind("Glass", 0), 0u);
}

TEST_F(LockVariantsTest, TheReaderIndicatorFollowsOnActive) {
    Load(0);
    game::CardLock& reader = *FindComponent<game::CardLock>("Reader");
    // Starts with off, although the scene already shows "Off", so that the collider changes too;
    // the call with true then has to change both back.
    reader.OnActive(false);
    EXPECT_FALSE(ColliderOn("Reader"));
    EXPECT_EQ(Indicator(), "Off");
    reader.OnActive(true);
    EXPECT_TRUE(ColliderOn("Reader"));
    EXPECT_EQ(Indicator(), "On");
    EXPECT_EQ(Slot("Reader", 0).rfind("Glass", 0), 0u) << "slot 0 is not the indicator";
}

TEST_F(LockVariantsTest, TheStandShowsTheStoneBeforeSuccessAndLightsUpAfterAPause) {
    // No key is needed, so the selection passes. "Touch" is chosen so that the recorder runs the
    // hook below from inside the success event.
    Load(0, true, {"Glass", "Off"}, "Touch");
    bool stoneAtSuccess = false;
    bool colliderAtSuccess = false;
    // Samples the state while success is being raised, since after Select returns the order of the
    // steps can no longer be seen. The captured locals outlive the call, which runs within this
    // test.
    FindComponent<Recorder>("Listener")->onTouch = [&](Recorder&) {
        stoneAtSuccess = Find("Stone")->ActiveInHierarchy();
        colliderAtSuccess = ColliderOn("Stand");
    };
    LockAt("Stand").Select();
    EXPECT_TRUE(stoneAtSuccess) << "the stone shows before success";
    EXPECT_TRUE(colliderAtSuccess) << "the collider goes off after success";
    EXPECT_FALSE(ColliderOn("Stand"));
    // After 24 frames the stone still has its old material, and after 26 it is lit, so the pause
    // ends between 1.2 and 1.3 s.
    Step(24, 0.05f);  // 1.2 s
    EXPECT_EQ(Slot("Stand", 0), "Stone");
    Step(2, 0.05f);  // 1.3 s
    EXPECT_EQ(Slot("Stand", 0), "Lit");
}

TEST_F(LockVariantsTest, ThePhotoSpotPosesAndShowsItsCharacters) {
    Load(0);
    game::TakePhoto& photo = *FindComponent<game::TakePhoto>("Photo");
    // Pairs the two lists by index: the first character takes the first pose, the second takes
    // "Turned/PoseB".
    photo.SetPos();
    struct Case {
        const char* npc;
        const char* pose;
    };
    // "Group/A" sits under a turned parent: the world pose is what must match.
    for (Case c : {Case{"Group/A", "PoseA"}, Case{"B", "Turned/PoseB"}}) {
        SCOPED_TRACE(c.npc);
        const Transform& npc = Find(c.npc)->GetTransform();
        const Transform& pose = Find(c.pose)->GetTransform();
        // Compares the distance between world positions, so an error on any axis shows up.
        EXPECT_NEAR((npc.Position() - pose.Position()).Magnitude(), 0, 1e-4f);
        EXPECT_TRUE(Quaternion::Approx(npc.Rotation(), pose.Rotation()));
    }
    // Hides the characters through their own objects. Their parent has to stay active, or other
    // children of it would vanish with them.
    photo.SetActiveNpc(false);
    EXPECT_FALSE(Find("Group/A")->ActiveInHierarchy());
    EXPECT_FALSE(Find("B")->ActiveInHierarchy());
    EXPECT_TRUE(Find("Group")->ActiveInHierarchy()) << "only the characters themselves";
    photo.SetActiveNpc(true);
    EXPECT_TRUE(Find("Group/A")->ActiveInHierarchy());
    EXPECT_TRUE(Find("B")->ActiveInHierarchy());
}

TEST_F(LockVariantsTest, APhotoSpotWithTooFewPosesFailsLoudly) {
    Load(0);
    game::TakePhoto& photo = *FindComponent<game::TakePhoto>("Photo");
    // Leaves two characters but one pose, so the lookup for index 1 runs past the end and has to
    // throw instead of leaving B where it stands.
    photo.NpcTrans.pop_back();
    EXPECT_THROW(photo.SetPos(), IndexOutOfRangeError);
}

}  // namespace
