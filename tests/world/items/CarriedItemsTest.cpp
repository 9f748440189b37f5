/*
 * Tests the items a player picks up, carries, hands over or uses up: battery, remote, gifts, flour
 * bag, microwave and cake. LoadItems builds one scene that holds them all, and the success events
 * in it write notes, so Notes gives the order in which they were raised, while Sounds and Shown
 * cover what is heard and seen. Both gifts and the receiving character refer to the same GiveGift,
 * which remembers the current gift. Methods meant for animations, such as SfxFlour or CloseDoor,
 * are called by hand.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/player/PlayerItem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "tests/world/WorldScene.h"
#include "world/items/Battery.h"
#include "world/items/FlourBag.h"
#include "world/items/Gift.h"
#include "world/items/GiveGift.h"
#include "world/items/ItemManager.h"
#include "world/items/MakeCake.h"
#include "world/items/Microwave.h"
#include "world/items/NpcTakeGift.h"
#include "world/items/Remote.h"

using namespace engine;
using namespace world_test;

namespace {

// The object's name, its collider reference and its note all come from the id: 3 gives Gift3,
// Gift3#BoxCollider and the note Gift3. GiftNo builds the same name, so the two must change
// together. The scene also needs the Gifts object that giveGift points to.
json GiftObject(int id, Vector3 pos) {
    const std::string name = "Gift" + std::to_string(id);
    return {{"name", name},
            {"position", Vec(pos)},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "Gift"}, {"id", id}, {"giveGift", "Gifts#GiveGift"}, {"m_collider", name + "#BoxCollider"}, {"success", Note(name)}}}}};
}

class CarriedItemsTest : public WorldScene {
protected:
    // Adds the controllers that LoadItems names without folder or extension, Giver and Cake, so
    // they are in place before a test loads its scene.
    void SetUp() override {
        WorldScene::SetUp();
        // TakeGift is declared as a trigger, but the controller has no transition that uses it, so
        // the character stays in Idle.
        content->AddFile("animators/Giver.json",
                         {{"parameters", {{{"name", "TakeGift"}, {"type", "trigger"}}}},
                          {"defaultState", "Idle"},
                          {"states", {{{"name", "Idle"}, {"loop", true}}}}});
        content->AddFile("animators/Cake.json",
                         {{"defaultState", "Idle"},
                          {"states", {{{"name", "Idle"}}, {{"name", "Flour"}}, {{"name", "Milk"}}, {{"name", "Stir"}}}}});
    }

    // The sound argument reaches only the battery; the other items are the same in either case.
    void LoadItems(bool sound = true) {
        // Only the first place starts active, which is the state the cake test begins from. The
        // names must match the steps list of MakeCake further down.
        json cake = json::array();
        for (const char* s : {"FlourPlace", "MilkPlace", "StirPlace", "CakePlace"})
            cake.push_back({{"name", s}, {"active", std::string(s) == "FlourPlace"}});
        cake.push_back({{"name", "Cake"}});
        // The friend's id is 5, which makes Gift5 the right gift and Gift3 the wrong one. The
        // oven's door leaf starts turned by 90 degrees, the same as the door's angle, so the door
        // begins open and has something to close.
        LoadWorld(json::array(
            {{{"name", "Gifts"}, {"components", {{{"type", "GiveGift"}}}}},
             GiftObject(3, {5, 0, 5}),
             GiftObject(5, {-5, 0, 5}),
             {{"name", "Friend"},
              {"position", {0, 0, 20}},
              {"components",
               {{{"type", "BoxCollider"}},
                {{"type", "Animator"}, {"controller", "Giver"}},
                {{"type", "NpcTakeGift"},
                 {"id", 5},
                 {"animator", "Friend#Animator"},
                 {"giveGift", "Gifts#GiveGift"},
                 {"gitfTrans", "Friend/Hand"},
                 {"m_collider", "Friend#BoxCollider"},
                 {"success", Note("taken")}}}},
              {"children", {{{"name", "Hand"}, {"position", {0.5, 1.5, 0}}}}}},
             {{"name", "Battery"}, {"components", {{{"type", "Battery"}, {"isPlaySound", sound}, {"success", Note("battery")}}}}},
             {{"name", "Remote"}, {"components", {{{"type", "Remote"}, {"success", Note("remote")}}}}},
             {{"name", "Bag"},
              {"components",
               {{{"type", "Animator"}, {"controller", "Fader"}, {"enabled", false}},
                {{"type", "FlourBag"}, {"id", 2}, {"animator", "Bag#Animator"}, {"success", Note("flour")}}}}},
             {{"name", "Oven"},
              {"components",
               {{{"type", "Animator"}, {"controller", "Fader"}, {"enabled", false}},
                {{"type", "Microwave"}, {"animator", "Oven#Animator"}, {"singleDoor", "Oven/Door#SingleDoor"}, {"success", Note("oven")}}}},
              {"children",
               {{{"name", "Door"},
                 {"components", {{{"type", "SingleDoor"}, {"doors", {"Oven/Door/Leaf"}}, {"duration", 0.5}, {"angle", 90}}}},
                 {"children", {{{"name", "Leaf"}, {"rotation", {0, 90, 0}}}}}}}}},
             {{"name", "Kitchen"},
              {"components",
               {{{"type", "Animator"}, {"controller", "Cake"}, {"enabled", false}},
                {{"type", "MakeCake"},
                 {"animator", "Kitchen#Animator"},
                 {"steps", {"Kitchen/FlourPlace", "Kitchen/MilkPlace", "Kitchen/StirPlace", "Kitchen/CakePlace"}},
                 {"Cake", "Kitchen/Cake"}}}},
              {"children", cake}}}));
    }

    game::Gift& GiftNo(int id) { return *FindComponent<game::Gift>("Gift" + std::to_string(id)); }
    game::GiveGift& Carried() { return *FindComponent<game::GiveGift>("Gifts"); }
    bool Hand(const std::string& name) { return Shown("Player/Hands/" + name); }
    // True only when both buttons are shown, so a false result means that at least one is hidden,
    // not necessarily both.
    bool DroneButtons() { return Shown("Canvas/Controls/Walk/Drone") && Shown("Canvas/Controls/Walk/Teleport"); }
};

TEST_F(CarriedItemsTest, ABatteryHidesAndReportsWithOrWithoutItsSound) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        LoadItems(sound);
        FindComponent<game::Battery>("Battery")->Select();
        EXPECT_FALSE(Shown("Battery"));
        EXPECT_EQ(Notes(), std::vector<std::string>{"battery"});
        // The suffixes keep both sides unsigned, since size() is compared with the result.
        EXPECT_EQ(Sounds().size(), sound ? 1u : 0u);
    }
}

TEST_F(CarriedItemsTest, TheRemoteGoesIntoTheHand) {
    LoadItems();
    FindComponent<game::Remote>("Remote")->Select();
    EXPECT_TRUE(Hand("Remote"));
    EXPECT_FALSE(Shown("Remote"));
    EXPECT_EQ(Notes(), std::vector<std::string>{"remote"});
}

// The item in the hand need not share the gift's name: id 3 appears as Spoon, id 5 as Gift5. The
// notes show that both pick-ups raised their success event, although the first gift went back.
TEST_F(CarriedItemsTest, PickingUpASecondGiftPutsTheFirstBack) {
    LoadItems();
    GiftNo(3).Select();
    EXPECT_FALSE(Shown("Gift3"));
    EXPECT_TRUE(Hand("Spoon"));
    EXPECT_FALSE(DroneButtons());
    GiftNo(5).Select();
    EXPECT_TRUE(Shown("Gift3")) << "back where it lay";
    EXPECT_FALSE(Hand("Spoon"));
    EXPECT_TRUE(Hand("Gift5"));
    EXPECT_EQ(Carried().currentGift.Get(), &GiftNo(5));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"Gift3", "Gift5"}));
}

// Picking up a gift returns the carried one to the world, and here both are the same object. It
// has to end up hidden with the hand still filled, whatever the order of those two actions.
TEST_F(CarriedItemsTest, SelectingTheGiftAlreadyCarriedDoesNotLeaveACopyInTheWorld) {
    LoadItems();
    GiftNo(3).Select();
    GiftNo(3).Select();
    EXPECT_FALSE(Shown("Gift3"));
    EXPECT_TRUE(Hand("Spoon"));
}

TEST_F(CarriedItemsTest, TheRightCharacterTakesTheGiftIntoItsHand) {
    LoadItems();
    // The reference is taken before the hand-over, because the object then moves to
    // Friend/Hand/Gift5, away from the path that GiftNo looks up.
    game::Gift& gift = GiftNo(5);
    gift.Select();
    auto& friendly = *FindComponent<game::NpcTakeGift>("Friend");
    friendly.Select();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"Gift5", "taken"}));
    EXPECT_FALSE(Hand("Gift5"));
    EXPECT_TRUE(Hand("Remote"));
    EXPECT_TRUE(DroneButtons());
    EXPECT_FALSE(friendly.m_collider->Enabled());
    EXPECT_FALSE(gift.m_collider->Enabled());
    EXPECT_TRUE(Shown("Friend/Hand/Gift5"));
    EXPECT_EQ(gift.GetTransform().Parent(), &Find("Friend/Hand")->GetTransform());
    // The gift is parented to the hand at once but reaches it over time: still on its way at 0.25
    // seconds, exactly at the hand's origin by 0.55.
    Seconds(0.25f);
    EXPECT_GT(gift.GetTransform().LocalPosition().Magnitude(), 0.01f) << "still gliding";
    Seconds(0.3f);
    EXPECT_EQ(gift.GetTransform().LocalPosition(), Vector3{});
    EXPECT_TRUE(Quaternion::Approx(gift.GetTransform().LocalRotation(), Quaternion::Identity()));
    EXPECT_EQ(Carried().currentGift.Get(), &gift) << "the last gift is kept";
}

TEST_F(CarriedItemsTest, AWrongOrMissingGiftOnlyPlaysTheSound) {
    struct Case {
        const char* name;
        int carried;  // 0: nothing
    };
    for (Case c : {Case{"nothing carried", 0}, Case{"another gift", 3}}) {
        SCOPED_TRACE(c.name);
        LoadItems();
        if (c.carried) GiftNo(c.carried).Select();
        // Drops the note and the sound of the pick-up, so that what is recorded afterwards comes
        // from the friend alone.
        ClearTraces();
        FindComponent<game::NpcTakeGift>("Friend")->Select();
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
        EXPECT_TRUE(FindComponent<game::NpcTakeGift>("Friend")->m_collider->Enabled());
    }
}

// Selecting the bag only enables its animator: it stays visible, uncounted and without a note. The
// count, the item in the hand and the success event wait for Success.
TEST_F(CarriedItemsTest, TheFlourBagCountsOnlyWhenItsAnimationSaysSo) {
    LoadItems();
    auto& bag = *FindComponent<game::FlourBag>("Bag");
    auto& keys = *game::GameManager::ins->itemManager;
    bag.Select();
    EXPECT_TRUE(bag.animator->Enabled());
    EXPECT_TRUE(Shown("Bag"));
    EXPECT_FALSE(keys.CheckItem(2, 1));
    EXPECT_TRUE(Notes().empty());
    // Stands in for the animation, which is not run up to these calls here. The sound comes first,
    // matching the order of the list checked at the end.
    bag.SfxFlour();
    bag.Success();
    EXPECT_FALSE(Shown("Bag"));
    EXPECT_TRUE(keys.CheckItem(2, 1));
    EXPECT_TRUE(Hand("Flour"));
    EXPECT_EQ(Notes(), std::vector<std::string>{"flour"});
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "flourdrop"}));
}

// Selecting raises success and starts the animator but plays nothing; the sounds come from the
// separate Sfx calls.
TEST_F(CarriedItemsTest, TheMicrowaveStartsSilentlyAndItsAnimationClosesTheDoor) {
    LoadItems();
    auto& oven = *FindComponent<game::Microwave>("Oven");
    oven.Select();
    EXPECT_TRUE(oven.animator->Enabled());
    EXPECT_EQ(Notes(), std::vector<std::string>{"oven"});
    EXPECT_TRUE(Sounds().empty());
    oven.SfxOpenDoor();
    oven.SfxUse();
    oven.SfxCloseDoor();
    // Switches the animator off and starts the door, which adds opendoor as the last sound. The
    // door takes 0.5 seconds, so after 0.6 the leaf has gone from 90 degrees back to no rotation.
    oven.CloseDoor();
    EXPECT_FALSE(oven.animator->Enabled());
    Seconds(0.6f);
    EXPECT_TRUE(Quaternion::Approx(Find("Oven/Door/Leaf")->GetTransform().LocalRotation(), Quaternion::Identity()));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"microwaveopen", "microwaveuse", "microwaveclose", "opendoor"}));
}

TEST_F(CarriedItemsTest, TheCakeStepsShowEachNextPlaceAndUseUpTheirHandItem) {
    LoadItems();
    auto& kitchen = *FindComponent<game::MakeCake>("Kitchen");
    // Puts items 1 to 3 into the hands before the first step, so that an item missing later can
    // count as used up.
    for (int i : {1, 2, 3}) player->playerItem->GetItem(i);
    // Inside this test the name Step means this struct and hides the fixture's function of the
    // same name.
    struct Step {
        const char* name;
        void (game::MakeCake::*op)();
        std::vector<bool> places;  // flour, milk, stir, cake
        // Null for steps that use up no item from the hand, which skips the check.
        const char* handGone;
    };
    // The rows run in order on the same kitchen, so each one starts from the places the row before
    // left behind. After stir no place is shown until CanTakeCake reveals the last one.
    const Step steps[] = {
        {"flour", &game::MakeCake::Flour, {false, true, false, false}, "Flour"},
        {"milk", &game::MakeCake::Milk, {false, false, true, false}, "Milk"},
        {"stir", &game::MakeCake::Stir, {false, false, false, false}, "Spoon"},
        {"cake ready", &game::MakeCake::CanTakeCake, {false, false, false, true}, nullptr},
        {"take it", &game::MakeCake::TakeCake, {false, false, false, false}, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        (kitchen.*s.op)();
        // Counts along with the place names below, which therefore have to keep the order of the
        // places vector. It starts again at 0 for each step.
        int i = 0;
        for (const char* place : {"FlourPlace", "MilkPlace", "StirPlace", "CakePlace"})
            EXPECT_EQ(Shown(std::string("Kitchen/") + place), s.places[i++]) << place;
        if (s.handGone) {
            EXPECT_FALSE(Hand(s.handGone));
        }
    }
    EXPECT_TRUE(kitchen.animator->Enabled());
    EXPECT_FALSE(Shown("Kitchen/Cake"));
    EXPECT_TRUE(Hand("Cake"));
}

}  // namespace
