/*
 * Plays the one-off actions of a friendly character, a surgeon and an alien in a loaded scene, and
 * checks what each leaves behind: animator state, transforms, parents, sound counts and logged
 * warnings. LoadActors builds the whole cast afresh for every test or table case, then the test
 * calls an action and steps the engine's time before it looks. The actors use one animator
 * controller whose numbered states tell the actions apart. A load has to come before any of the
 * accessors, because they look objects up by name in the current scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "characters/CharacterScene.h"
#include "characters/KnockOutAlien.h"
#include "characters/NpcGiveItem.h"
#include "characters/WozzleControl.h"
#include "characters/WozzleKickRemote.h"
#include "characters/WozzlePickupHammer.h"
#include "platform/Content.h"
#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace characters_test {
namespace {

// One state per action number and one for the hand-over, so a test sees which action played.
json ActionsAnimatorJson() {
    json transitions = json::array();
    // Idle is the default state, and no transition leads back to it, so an action's state can
    // still be read some steps after its trigger fired.
    json states = {{{"name", "Idle"}, {"loop", true}}, {{"name", "Give"}, {"length", 1}}};
    // Each numbered state can be entered from anywhere, but only when the trigger fires while
    // ActionType holds its number: IsAction with ActionType 1 leads to Action1.
    for (int n = 0; n < 3; ++n) {
        const std::string state = "Action" + std::to_string(n);
        states.push_back({{"name", state}, {"length", 1}});
        transitions.push_back({{"from", "Any"},
                               {"to", state},
                               {"conditions",
                                {{{"parameter", "IsAction"}, {"mode", "trigger"}},
                                 {{"parameter", "ActionType"}, {"mode", "equals"}, {"value", n}}}}});
    }
    // The hand-over has a trigger of its own and looks at no number, so a stale ActionType cannot
    // divert it.
    transitions.push_back({{"from", "Any"},
                           {"to", "Give"},
                           {"conditions", {{{"parameter", "GiveItem"}, {"mode", "trigger"}}}}});
    return {{"parameters",
             {{{"name", "ActionType"}, {"type", "int"}},
              {{"name", "IsAction"}, {"type", "trigger"}},
              {{"name", "GiveItem"}, {"type", "trigger"}}}},
            {"defaultState", "Idle"},
            {"states", states},
            {"transitions", transitions}};
}

const Vector3 kRemoteStart{2, 1, 2};
// The way from the start is (4, 2, -4), which is 6 long, so a one-second flight covers 6 units per
// second and passes (4, 2, 0) half-way.
const Vector3 kRemoteTarget{6, 3, -2};
const Vector3 kRemoteTargetEuler{0, 90, 0};
const Vector3 kWozzleAt{8, 0, 8};
// Local to Wozzle, who stands turned by 30 degrees, so the hand's world position is not simply the
// sum of the two vectors.
const Vector3 kHandOffset{0.5f, 1.2f, 0.3f};
const Vector3 kHammerAt{9, 0.2f, 6};
// Local to the table, which is given no position of its own, so the tests can also use it as a
// world position.
const Vector3 kPlaceAt{-4, 1, 5};

// The friendly character with its remote and hammer, the surgeon with a key card for the table,
// and a knocked-about alien, all over the player's scene.
class CharacterActionsTest : public CharacterScene {
protected:
    // The base set-up registers the character types, which must be known before a scene naming
    // them is loaded. The controller added here is the one the actors refer to as "Actions".
    void SetUp() override {
        CharacterScene::SetUp();
        testing_support::AddAudioContent(*content, {"killplayer", "punch"});
        content->AddFile("animators/Actions.json", ActionsAnimatorJson());
    }

    // The edit hook runs last, on the finished object list but before the engine builds anything
    // from it, so a case can change any actor's data without a scene of its own.
    void LoadActors(const std::function<void(json&)>& edit = [](json&) {}) {
        log.Clear();
        Load([&](json& scene) {
            json& objects = scene["objects"];
            // The scene's own Audio object gives way to the test rig. Erasing invalidates the
            // iterator, so the loop has to be left at once; only the first match is removed.
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if ((*it)["name"] == "Audio") {
                    objects.erase(it);
                    break;
                }
            for (json& o : testing_support::AudioRigObjects()) objects.push_back(o);
            // Copied into three actors, so each gets its own Animator and a trigger on one does
            // not move the others.
            json animator = {{"type", "Animator"}, {"controller", "Actions"}};
            objects.push_back({{"name", "Remote"}, {"position", Vec(kRemoteStart)}});
            objects.push_back({{"name", "RemoteTarget"},
                               {"position", Vec(kRemoteTarget)},
                               {"rotation", Vec(kRemoteTargetEuler)}});
            // References are written as paths: "Wozzle#Animator" names a component on an object,
            // while "Wozzle/Hand" names a child. Renaming an object here means changing each path
            // that mentions it.
            objects.push_back(
                {{"name", "Wozzle"},
                 {"position", Vec(kWozzleAt)},
                 {"rotation", {0, 30, 0}},
                 {"components",
                  {animator,
                   {{"type", "WozzleControl"},
                    {"animator", "Wozzle#Animator"},
                    {"kickRemote", "Wozzle#WozzleKickRemote"},
                    {"pickupHammer", "Wozzle#WozzlePickupHammer"}},
                   {{"type", "WozzleKickRemote"},
                    {"animator", "Wozzle#Animator"},
                    {"targetTrans", "RemoteTarget"},
                    {"remoteTrans", "Remote"}},
                   {{"type", "WozzlePickupHammer"},
                    {"animator", "Wozzle#Animator"},
                    {"handTrans", "Wozzle/Hand"},
                    {"hammerTrans", "Hammer"},
                    {"hammerRb", "Hammer#Rigidbody"}}}},
                 {"children",
                  {{{"name", "Hand"}, {"position", Vec(kHandOffset)}, {"rotation", {20, 0, 40}}}}}});
            // The body starts kinematic so that the hammer stays where it lies until the drop
            // hands it to physics.
            objects.push_back({{"name", "Hammer"},
                               {"position", Vec(kHammerAt)},
                               {"rotation", {0, 0, 90}},
                               {"components",
                                {{{"type", "Rigidbody"}, {"isKinematic", true}},
                                 {{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.6}}}}}});
            // The key card starts inactive in the surgeon's hand, so that showing it is a visible
            // effect of GiveItem. Its tilt and the turned place on the table make the change of
            // rotation testable too.
            objects.push_back(
                {{"name", "Surgeon"},
                 {"position", {-3, 0, 3}},
                 {"components",
                  {animator,
                   {{"type", "NpcGiveItem"},
                    {"animator", "Surgeon#Animator"},
                    {"item", "Surgeon/Hand/KeyCard"},
                    {"targetTrans", "Table/Place"}}}},
                 {"children",
                  {{{"name", "Hand"},
                    {"position", {0.4, 1.1, 0.2}},
                    {"children", {{{"name", "KeyCard"}, {"active", false}, {"rotation", {10, 50, 0}}}}}}}}});
            objects.push_back(
                {{"name", "Table"},
                 {"children",
                  {{{"name", "Place"}, {"position", Vec(kPlaceAt)}, {"rotation", {0, -45, 0}}}}}});
            objects.push_back(
                {{"name", "Alien"},
                 {"position", {-6, 0, -6}},
                 {"components", {animator, {{"type", "KnockOutAlien"}, {"animator", "Alien#Animator"}}}}});
            edit(objects);
        });
    }

    // Overwrites the field in each component of that type on the top-level objects of that name;
    // children are not searched. A name that matches nothing changes nothing and reports nothing,
    // so a typo shows up only as a failing expectation in the test.
    static void SetField(json& objects, const std::string& object, const std::string& type,
                         const std::string& field, json value) {
        for (json& o : objects)
            if (o["name"] == object)
                for (json& c : o["components"])
                    if (c["type"] == type) c[field] = value;
    }

public:
    // These accessors are public because the table cases call them through a CharacterActionsTest
    // reference from lambdas inside the derived test classes, where C++ would refuse protected
    // members. They dereference the lookup unchecked, so the actor must be in the scene.
    game::WozzleKickRemote& Kick() { return *Find("Wozzle")->GetComponent<game::WozzleKickRemote>(); }
    game::WozzlePickupHammer& Hammer() { return *Find("Wozzle")->GetComponent<game::WozzlePickupHammer>(); }
    game::NpcGiveItem& Surgeon() { return *Find("Surgeon")->GetComponent<game::NpcGiveItem>(); }
    game::KnockOutAlien& Alien() { return *Find("Alien")->GetComponent<game::KnockOutAlien>(); }
    Transform& T(const std::string& path) { return Find(path)->GetTransform(); }
    const std::string& State(const std::string& path) {
        return Find(path)->GetComponent<Animator>()->CurrentStateName();
    }
};

// Runs each action in a fresh scene and reads the resulting state from the animator, so both the
// trigger and the number the action sets are covered.
TEST_F(CharacterActionsTest, EachActionPlaysItsAnimatorAction) {
    struct Case {
        const char* name;
        std::function<void(CharacterActionsTest&)> act;
        const char* object;
        const char* state;
        // Starts of the punch sound caused by the action alone.
        int punches;
    };
    // The first case calls nothing: the alien goes into Action0 by itself after the load. Knocking
    // it out takes it on to Action1 and is the one case that expects a punch.
    const Case cases[] = {
        {"the alien, once started", [](CharacterActionsTest&) {}, "Alien", "Action0", 0},
        {"the alien knocked out", [](CharacterActionsTest& t) { t.Alien().KnockOut(); }, "Alien", "Action1",
         1},
        {"the kick", [](CharacterActionsTest& t) { t.Kick().KickRemote(); }, "Wozzle", "Action0", 0},
        {"the pick-up", [](CharacterActionsTest& t) { t.Hammer().PickUpHammer(); }, "Wozzle", "Action1", 0},
        {"the hand-over", [](CharacterActionsTest& t) { t.Surgeon().GiveItem(); }, "Surgeon", "Give", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadActors();
        // Gives the alien's own opening action time to play before the sound count is taken and
        // the action under test begins.
        Step(2, kStepDt);
        // The counter runs on across the cases, so only the difference to this value is compared.
        const int punches = testing_support::SoundStarts("punch");
        c.act(*this);
        Step(2, kStepDt);
        EXPECT_EQ(State(c.object), c.state);
        EXPECT_EQ(testing_support::SoundStarts("punch") - punches, c.punches);
        EXPECT_FALSE(log.Contains("ends", LogLevel::Warning)) << log.Dump();
    }
}

// Follows the two halves of the hand-over: GiveItem makes the card visible, then PutOnTable
// changes its parent without a jump and moves it to the place over time.
TEST_F(CharacterActionsTest, TheHandOverShowsTheItemAndPutsItOnTheTable) {
    LoadActors();
    // Held as a reference because the path stops leading to the card once PutOnTable has moved it
    // under the table.
    Transform& card = T("Surgeon/Hand/KeyCard");
    EXPECT_FALSE(card.GetObject().ActiveSelf());
    Surgeon().GiveItem();
    EXPECT_TRUE(card.GetObject().ActiveSelf());

    const Vector3 heldAt = card.Position();
    const Quaternion heldRot = card.Rotation();
    Surgeon().PutOnTable();
    // The parent changes at once while the world pose stays, so the remaining distance now sits in
    // the card's local pose, which the move brings down to zero.
    EXPECT_EQ(card.Parent(), &T("Table/Place"));
    EXPECT_TRUE(Vector3::Approx(card.Position(), heldAt)) << "re-parented in place";
    EXPECT_TRUE(Quaternion::Approx(card.Rotation(), heldRot));
    EXPECT_TRUE(Surgeon().tween.IsActive());

    // The card has over 2 units to go, from about (-2.6, 1.1, 3.2) to (-4, 1, 5), so a distance
    // above 0.1 from both ends means it is truly under way.
    Seconds(0.25f);
    EXPECT_GT(Vector3::Distance(card.Position(), heldAt), 0.1f);
    EXPECT_GT(Vector3::Distance(card.Position(), kPlaceAt), 0.1f) << "half-way, still moving";
    Seconds(0.3f);
    // A zero local pose means the card lies exactly on the place and has taken over its turn of
    // -45 degrees. By now 0.55 s have passed since the move began.
    EXPECT_TRUE(Vector3::Approx(card.LocalPosition(), {}));
    EXPECT_TRUE(Quaternion::Approx(card.LocalRotation(), Quaternion::Identity()));
    EXPECT_FALSE(Surgeon().tween.IsActive()) << "the held move is gone once the turn has ended";
}

// Calls MoveRemote directly, without the kick animation, and samples the flight half-way, at its
// end and after it.
TEST_F(CharacterActionsTest, TheRemoteFliesToItsTargetPoseInOneSecond) {
    struct Case {
        const char* name;
        float moveTargetAt;  // seconds into the flight; below 0: never
        float secondKickAt;  // below 0: none
    };
    const Case cases[] = {
        {"a still target", -1, -1},
        {"the target moves during the flight", 0.5f, -1},
        {"a second kick during the flight", -1, 0.4f},
    };
    const Vector3 movedTo{1, 4, -6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadActors();
        Transform& remote = T("Remote");
        Transform& target = T("RemoteTarget");
        Kick().MoveRemote();
        // The small margin keeps rounding in the summed time from adding a step: t may come out
        // just below 0.5 after the last intended one.
        for (float t = 0; t < 0.5f - 1e-4f; t += kStepDt) {
            // The window includes its start and excludes its end, so the second kick falls into
            // exactly one step, the one that contains 0.4 s.
            if (c.secondKickAt >= 0 && t <= c.secondKickAt && c.secondKickAt < t + kStepDt)
                Kick().MoveRemote();
            Step(1, kStepDt);
        }
        // A second kick at 0.4 s may begin a new flight, so the half-way point only holds without
        // one. The slack of 0.2 allows for a step of lag: at 6 units per second, 0.02 s cover
        // 0.12.
        if (c.secondKickAt < 0) {
            const Vector3 half = Vector3::Lerp(kRemoteStart, kRemoteTarget, 0.5f);
            EXPECT_LT(Vector3::Distance(remote.Position(), half), 0.2f) << "linear in time";
        }
        // The goal below becomes the new position, so the flight has to read the target as it goes
        // instead of keeping the pose it saw at the start.
        if (c.moveTargetAt >= 0) target.SetPosition(movedTo);
        Seconds(0.5f);
        // One step beyond the full second, so that a flight a frame short through rounding still
        // arrives.
        Step(1, kStepDt);
        const Vector3 goal = c.moveTargetAt >= 0 ? movedTo : kRemoteTarget;
        // A flight restarted at 0.4 s ends at 1.4 s; with this wait a little over 1.5 s have
        // passed.
        if (c.secondKickAt >= 0) Seconds(0.5f);
        EXPECT_TRUE(Vector3::Approx(remote.Position(), goal))
            << remote.Position().x << " " << remote.Position().z;
        EXPECT_TRUE(Quaternion::Approx(remote.Rotation(), target.Rotation()));
        // Moving the target after the arrival shows whether anything still steers the remote: it
        // has to stay where it landed.
        target.SetPosition(kRemoteStart);
        Step(2, kStepDt);
        EXPECT_TRUE(Vector3::Approx(remote.Position(), goal)) << "the flight is over";
    }
}

// Takes the hammer through draw, carry and drop, once with the draw finished and once with the
// drop cutting it short. In both cases the hammer must end up free of the hand and falling.
TEST_F(CharacterActionsTest, TheHammerIsDrawnIntoTheHandCarriedAndDropped) {
    struct Case {
        const char* name;
        float dropAt;  // seconds after the draw began
    };
    // The two times lie on either side of kDrawTime, which decides below whether the checks for a
    // hammer resting in the hand apply.
    const Case cases[] = {{"dropped once in hand", 0.8f}, {"dropped during the draw", 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadActors();
        Transform& hammer = T("Hammer");
        Transform& hand = T("Wozzle/Hand");
        const Vector3 before = hammer.Position();
        Hammer().MoveHammer();
        // The hammer becomes a child of the hand as soon as the draw begins, and the draw then
        // closes the gap. That is why the position is compared with the one from before the call.
        EXPECT_EQ(hammer.Parent(), &hand);
        EXPECT_LT(Vector3::Distance(hammer.Position(), before), 0.2f)
            << "the draw starts where the hammer lay";

        Seconds(c.dropAt);
        if (c.dropAt > game::WozzlePickupHammer::kDrawTime) {
            EXPECT_TRUE(Vector3::Approx(hammer.Position(), hand.Position()));
            EXPECT_TRUE(Quaternion::Approx(hammer.Rotation(), hand.Rotation()));
            // Moves the whole character, not the hand, so the hammer can only keep up by being
            // attached.
            T("Wozzle").SetPosition(kWozzleAt + Vector3{3, 0, 0});
            Step(1, kStepDt);
            EXPECT_TRUE(Vector3::Approx(hammer.Position(), hand.Position())) << "carried with the hand";
            Step(3, kStepDt);  // standing still again before the drop
        }
        const Vector3 droppedAt = hammer.Position();
        Hammer().GiveUpHammer();
        // No parent means the hammer is back at the top level of the scene, where the character's
        // movements no longer carry it.
        EXPECT_EQ(hammer.Parent(), nullptr);
        EXPECT_TRUE(Vector3::Approx(hammer.Position(), droppedAt)) << "let go in place";
        EXPECT_FALSE(Find("Hammer")->GetComponent<Rigidbody>()->isKinematic);
        Seconds(1);
        const Vector3 now = hammer.Position();
        EXPECT_LT(now.y, droppedAt.y - 0.3f) << "it falls";
        // A draw still under way would go on pulling it to the world's origin.
        EXPECT_GT(Vector3::Distance(now, {}), 5.0f);
    }
}

// Blanks one reference per case and runs the action that needs it. The action must not throw, must
// name the field in a warning and must leave the remote, the hammer, the card and the punch count
// untouched.
TEST_F(CharacterActionsTest, AMissingReferenceIsLoggedAndEndsTheAction) {
    struct Case {
        const char* name;
        const char* object;
        const char* type;
        const char* field;
        std::function<void(CharacterActionsTest&)> act;
    };
    const Case cases[] = {
        {"kick without animator", "Wozzle", "WozzleKickRemote", "animator",
         [](CharacterActionsTest& t) { t.Kick().KickRemote(); }},
        {"flight without target", "Wozzle", "WozzleKickRemote", "targetTrans",
         [](CharacterActionsTest& t) { t.Kick().MoveRemote(); }},
        {"flight without remote", "Wozzle", "WozzleKickRemote", "remoteTrans",
         [](CharacterActionsTest& t) { t.Kick().MoveRemote(); }},
        {"pick-up without animator", "Wozzle", "WozzlePickupHammer", "animator",
         [](CharacterActionsTest& t) { t.Hammer().PickUpHammer(); }},
        {"draw without hand", "Wozzle", "WozzlePickupHammer", "handTrans",
         [](CharacterActionsTest& t) { t.Hammer().MoveHammer(); }},
        {"drop without hammer", "Wozzle", "WozzlePickupHammer", "hammerTrans",
         [](CharacterActionsTest& t) { t.Hammer().GiveUpHammer(); }},
        {"drop without rigid body", "Wozzle", "WozzlePickupHammer", "hammerRb",
         [](CharacterActionsTest& t) { t.Hammer().GiveUpHammer(); }},
        {"hand-over without item", "Surgeon", "NpcGiveItem", "item",
         [](CharacterActionsTest& t) { t.Surgeon().GiveItem(); }},
        {"hand-over without animator", "Surgeon", "NpcGiveItem", "animator",
         [](CharacterActionsTest& t) { t.Surgeon().GiveItem(); }},
        {"table without place", "Surgeon", "NpcGiveItem", "targetTrans",
         [](CharacterActionsTest& t) { t.Surgeon().PutOnTable(); }},
        {"knock-out without animator", "Alien", "KnockOutAlien", "animator",
         [](CharacterActionsTest& t) { t.Alien().KnockOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The nullptr becomes a JSON null, so the field is present but refers to nothing.
        LoadActors([&](json& objects) { SetField(objects, c.object, c.type, c.field, nullptr); });
        // Drops what was logged during the load, so the warning looked for below has to be written
        // after it.
        log.Clear();
        // Taken before the action so that a half-done one is noticed, such as a card shown
        // although the animator is missing.
        const Vector3 remote = T("Remote").Position();
        const Vector3 hammer = T("Hammer").Position();
        const bool cardShown = Find("Surgeon/Hand/KeyCard")->ActiveSelf();
        const int punches = testing_support::SoundStarts("punch");
        EXPECT_NO_THROW(c.act(*this));
        // Longer than the one-second flight and the hammer's draw, so any motion that had started
        // would show in the positions below.
        Seconds(1.1f);
        // The expected text is put together from the case, for example "WozzleKickRemote on
        // Wozzle: no targetTrans".
        EXPECT_TRUE(
            log.Contains(std::string(c.type) + " on " + c.object + ": no " + c.field, LogLevel::Warning))
            << log.Dump();
        EXPECT_TRUE(Vector3::Approx(T("Remote").Position(), remote));
        EXPECT_TRUE(Vector3::Approx(T("Hammer").Position(), hammer));
        EXPECT_EQ(Find("Surgeon/Hand/KeyCard")->ActiveSelf(), cardShown);
        EXPECT_EQ(testing_support::SoundStarts("punch"), punches);
    }
}

// The reference is valid when the flight starts and goes away 0.3 s into it, so checking it once
// at the start would not be enough.
TEST_F(CharacterActionsTest, ATargetGoneDuringTheFlightEndsIt) {
    LoadActors();
    Kick().MoveRemote();
    Seconds(0.3f);
    Engine().Destroy(*Find("RemoteTarget"));
    // Leaves the flight time to notice the loss before its resting place is recorded. The further
    // second outlasts what was left of the flight.
    Step(2, kStepDt);
    const Vector3 stopped = T("Remote").Position();
    Seconds(1);
    EXPECT_TRUE(Vector3::Approx(T("Remote").Position(), stopped));
    EXPECT_TRUE(log.Contains("WozzleKickRemote on Wozzle: no targetTrans", LogLevel::Warning)) << log.Dump();
}

}  // namespace
}  // namespace characters_test
