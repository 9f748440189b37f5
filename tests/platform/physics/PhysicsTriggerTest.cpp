/*
 * Checks which trigger callbacks a physics step raises, in which order, and for which objects.
 * Most rules are rows of a table: a row names the components of a Diver and lists beats, each an
 * action followed by the exact callback lines expected from the next step. ContactRecorder
 * components write those lines to a shared trace, which the table test clears after each beat so
 * that one step's callbacks do not count for the next. The separate tests after it cover failing
 * callbacks, compound bodies, falling bodies and controllers parented to a body.
 */
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

using namespace engine;
using nlohmann::json;

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// Declared ahead because Action takes the fixture by reference, while the fixture's parameter type
// is itself built from Actions.
class PhysicsTriggerRules;
using Action = std::function<void(PhysicsTriggerRules&)>;

// One physics step: what the test does before it, and the callbacks it must raise.
struct Beat {
    Action act;
    // Compared as a whole list, so the order counts, and an empty list means that the step must
    // raise nothing.
    Lines expected;
};

struct TriggerCase {
    const char* name;
    json diver;  // the components of the object that swims; "Water" is a 4 m trigger cube at the origin
    // The state at load, which lets a case switch the trigger on later around a body already
    // inside.
    bool waterEnabled;
    Vector3 diverStart;
    std::vector<Beat> beats;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsTriggerRules : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {
public:
    // Public, because the actions in the table are lambdas outside the class.
    void MoveDiver(Vector3 p) { Find("Diver")->GetTransform().SetPosition(p); }
    void EnableCollider(const std::string& path, bool on) {
        // Looks up the base type, so the same action works for a sphere and for a
        // CharacterController.
        Find(path)->GetComponent<Collider>()->SetEnabled(on);
    }
    void SetActive(const std::string& path, bool on) { Find(path)->SetActive(on); }
    void DestroyObject(const std::string& path) { Engine().Destroy(*Find(path)); }
};

// The water cube reaches 2 m from the origin, so these points are clearly inside and outside. This
// constant and those below must stay above kCases, which copies them while globals are initialised
// in order of definition.
const Vector3 kInside{0, 0, 0};
const Vector3 kOutside{10, 0, 0};

Action MoveTo(Vector3 p) {
    // Captures by value, since the action runs long after this call has returned.
    return [p](PhysicsTriggerRules& t) { t.MoveDiver(p); };
}
Action Enable(const char* path, bool on) {
    return [path, on](PhysicsTriggerRules& t) { t.EnableCollider(path, on); };
}
const Action kNothing = [](PhysicsTriggerRules&) {};

// The water's line comes first in each pair, and the exact comparison makes that order part of the
// rule.
const Lines kEnter{"Water.TriggerEnter(Diver)", "Diver.TriggerEnter(Water)"};
const Lines kStay{"Water.TriggerStay(Diver)", "Diver.TriggerStay(Water)"};
const Lines kExit{"Water.TriggerExit(Diver)", "Diver.TriggerExit(Water)"};

json Swimmer(json collider, bool body) {
    json list = json::array({collider, {{"type", "ContactRecorder"}}});
    // Gravity is off so that the diver stays where the actions put it. Without a body the list
    // holds just the collider and the recorder.
    if (body) list.push_back({{"type", "Rigidbody"}, {"useGravity", false}});
    return list;
}
json Controller() {
    return json::array(
        {{{"type", "CharacterController"}, {"radius", 0.4}, {"height", 1.8}}, {{"type", "ContactRecorder"}}});
}

// A pair gets callbacks when at least one side has a Rigidbody or a CharacterController. Disabling
// a collider inside the water raises no exit, but the pair is remembered: enabled again, it
// reports a stay if the two still overlap, or an exit if the diver was moved out meanwhile.
// Deactivating the object works the same way, while destroying it drops the pair for good.
const TriggerCase kCases[] = {
    {"EnterStayExitWithABody",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, true),
     true,
     kOutside,
     {{MoveTo(kInside), kEnter},
      {kNothing, kStay},
      {kNothing, kStay},
      {MoveTo(kOutside), kExit},
      {kNothing, {}}}},
    {"NoBodyNoCallbacks",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, false),
     true,
     kOutside,
     {{MoveTo(kInside), {}}, {MoveTo(kOutside), {}}}},
    {"TriggerAgainstTriggerWithABody",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}}, true),
     true,
     kOutside,
     {{MoveTo(kInside), kEnter}, {MoveTo(kOutside), kExit}}},
    {"TriggerAgainstTriggerWithoutBodies",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}}, false),
     true,
     kOutside,
     {{MoveTo(kInside), {}}}},
    {"ControllerCountsAsABody",
     Controller(),
     true,
     kOutside,
     {{MoveTo(kInside), kEnter}, {MoveTo(kOutside), kExit}}},
    {"DyingInsideRaisesNoExit",
     Controller(),
     true,
     kOutside,
     {{MoveTo(kInside), kEnter},
      {Enable("Diver", false), {}},
      {kNothing, {}},
      {Enable("Diver", true), {"Water.TriggerStay(Diver)", "Diver.TriggerStay(Water)"}}}},
    {"TeleportedOutWhileDisabledRaisesExitWhenEnabled",
     Controller(),
     true,
     kOutside,
     {{MoveTo(kInside), kEnter},
      {Enable("Diver", false), {}},
      {MoveTo(kOutside), {}},
      {Enable("Diver", true), kExit}}},
    {"EnablingATriggerAroundAStandingBodyRaisesEnter",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, true),
     false,
     kInside,
     {{kNothing, {}},
      {Enable("Water", true), kEnter},
      {Enable("Water", false), {}},
      {Enable("Water", true), kStay}}},
    {"DeactivatedObjectIsFrozenUntilActiveAgain",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, true),
     true,
     kInside,
     {{kNothing, kEnter},
      {[](PhysicsTriggerRules& t) { t.SetActive("Diver", false); }, {}},
      {[](PhysicsTriggerRules& t) {
           // Moved while still inactive, so the first step after activation finds the diver
           // outside and the remembered pair ends.
           t.MoveDiver(kOutside);
           t.SetActive("Diver", true);
       },
       kExit}}},
    {"DestroyedColliderDropsItsPairsWithoutExit",
     Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, true),
     true,
     kInside,
     // Destruction waits for the end of the frame, so that frame's step still sees the diver.
     {{kNothing, kEnter}, {[](PhysicsTriggerRules& t) { t.DestroyObject("Diver"); }, kStay}, {kNothing, {}}}},
};

TEST_P(PhysicsTriggerRules, Follow) {
    const TriggerCase& c = GetParam();
    json water = Obj("Water", {0, 0, 0}, {Box({4, 4, 4}, true), Recorder()});
    // Index 0 is the box, so it must stay first in the component list above.
    water["components"][0]["enabled"] = c.waterEnabled;
    LoadObjects({water, Obj("Diver", c.diverStart, c.diver)});
    for (size_t i = 0; i < c.beats.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // The action comes before the step, so its effect must show in that same step's callbacks.
        c.beats[i].act(*this);
        PhysicsSteps();
        EXPECT_EQ(ContactTrace(), c.beats[i].expected);
        // Leaves the next beat with just its own step's lines.
        ContactTrace().clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails inside every trigger callback, the way game code with a missing reference would.
class TriggerThrower : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TriggerThrower>&) {}
    void OnTriggerEnter(Collider&) override {
        throw MissingReferenceError("missing reference: the target is unset");
    }
};

class PhysicsTriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The type has to be known before a scene that names it is loaded.
        Registry::Global().RegisterComponent<TriggerThrower, Behaviour>("TriggerThrower");
        PhysicsFixture::SetUp();
    }
};

TEST_F(PhysicsTriggerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    // The expected message joins the exception's text with the object, the component and the
    // callback that failed.
    ExpectFailure("missing reference: the target is unset [in Water#TriggerThrower OnTriggerEnter]");
    // The thrower stands before the recorder on the same object, so the recorder's line below
    // proves that the callbacks after a failing one still run.
    LoadObjects({Obj("Water", {0, 0, 0}, {Box({4, 4, 4}, true), {{"type", "TriggerThrower"}}, Recorder()}),
                 Obj("Diver", kInside, Swimmer({{"type", "SphereCollider"}, {"radius", 0.5}}, true))});
    PhysicsSteps();
    EXPECT_EQ(ContactTrace(), kEnter);
    EXPECT_TRUE(log.Contains("OnTriggerEnter", LogLevel::Error)) << log.Dump();
    EXPECT_TRUE(log.Contains("Water")) << "the log names where it failed";
}

TEST_F(PhysicsTriggerTest, ColliderOnAChildReportsToItsObjectAndTheBodysObject) {
    json diver = Obj("Diver", kOutside, {Body(), Recorder()});
    // The collider and one recorder sit on the child, while the body and another recorder sit on
    // the parent.
    diver["children"] = {Obj("Fin", {0, 0, 0}, {Sphere(0.5f), Recorder()})};
    LoadObjects({Obj("Water", {0, 0, 0}, {Box({4, 4, 4}, true), Recorder()}), diver});
    Find("Diver")->GetTransform().SetPosition(kInside);
    PhysicsSteps();
    // The water is told of Fin, the collider's own object, and not of Diver. Both Fin and the
    // body's object hear about the water.
    EXPECT_EQ(ContactTrace(),
              (Lines{"Water.TriggerEnter(Fin)", "Fin.TriggerEnter(Water)", "Diver.TriggerEnter(Water)"}));
}

TEST_F(PhysicsTriggerTest, FallingBodyEntersOnTheStepItReachesTheVolume) {
    // Gravity carries the body into the water; no code moves it.
    LoadObjects({Obj("Water", {0, -2, 0}, {Box({4, 2, 4}, true), Recorder()}),
                 Obj("Diver", {0, 0, 0}, {Sphere(0.25f), Body(false, true), Recorder()})});
    // The limit ends the loop if no callback ever comes, and the assertion below then fails on the
    // empty trace.
    int steps = 0;
    while (ContactTrace().empty() && steps < 100) PhysicsSteps(), ++steps;
    ASSERT_EQ(ContactTrace(), kEnter);
    // The body's bottom (y - 0.25) first passes the top face (y = -1) on that step.
    float y = Find("Diver")->GetTransform().Position().y;
    EXPECT_LT(y - 0.25f, -1.0f);
    // Bounds the overshoot by one step of fall, so an enter raised a step late fails. After 20
    // steps of 0.02 s the speed is about 3.92 m/s, which allows about 0.08 m below the surface.
    EXPECT_GT(y - 0.25f, -1.0f - 9.81f * 0.02f * steps * 0.02f - 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The walking player rides platforms as their child: a platform's body must not swallow the
// controller into its own group, or the platform's triggers go deaf to it.
TEST_F(PhysicsTriggerTest, AControllerParentedToABodyStillMeetsThatBodysTriggers) {
    json platform = Obj("Platform", {0, 0, 0}, {Box({6, 1, 6}), Body(true)});
    // The pad is a trigger on a child, so it belongs to the platform's body. It spans y from 0.5
    // to 2.5.
    platform["children"] = {Obj("Pad", {0, 1.5f, 0}, {Box({2, 2, 2}, true), Recorder()})};
    LoadObjects({platform, Obj("Rider", {10, 2, 0}, {{{"type", "CharacterController"}, {"radius", 0.4}, {"height", 1.6}}})});
    Transform& rider = Find("Rider")->GetTransform();
    // The rider starts 10 m away and is moved into the pad after parenting. The platform sits at
    // the origin unrotated, so the coordinates are the same in its space and in the world.
    rider.SetParent(&Find("Platform")->GetTransform());
    rider.SetPosition({0, 1.5f, 0});
    PhysicsSteps(2);
    ASSERT_FALSE(ContactTrace().empty()) << log.Dump();
    // Two steps may add a stay after the enter, so just the first line is compared. The rider has
    // no recorder of its own.
    EXPECT_EQ(ContactTrace().front(), "Pad.TriggerEnter(Rider)");
}

}  // namespace
}  // namespace physics_test
