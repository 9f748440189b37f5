// Every way a collider can come to stand somewhere else reaches both the queries (at once) and the
// triggers (at the next step): the physics world only looks at what changed, so each path that
// changes a pose, a parent, an activation or a setting must be noticed.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

using namespace engine;
using nlohmann::json;

namespace physics_test {
namespace {

// Declared early because ChangeCase takes the fixture by reference while the fixture's base class
// is a template over ChangeCase.
class PhysicsChangeTest;

// One way of moving the block, as a callback run on the live fixture, plus how to judge the
// result. The two defaults fit a change that takes effect at once and vacates the origin.
struct ChangeCase {
    const char* name;
    std::function<void(PhysicsChangeTest&)> change;
    int framesBeforeQuery = 0;  // for changes that play out over frames
    bool leavesStart = true;    // the block no longer covers the origin afterwards
};

// GoogleTest finds this by its name and parameter types and uses it to describe a failing
// parameter. Without it the struct would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// "Rig/Arm/Block" is a 1 m box at the origin; "Holder" is an empty object at x = 20; "Sensor" is a
// kinematic trigger at x = 10. Each change brings the block to x = 10.
class PhysicsChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {
public:
    // Builds the three-level chain by hand because Obj has no argument for children. The frame at
    // the end lets the physics world take in the starting poses, so what a case does later counts
    // as a change, and the trace is then emptied of anything loading caused.
    void SetUp() override {
        PhysicsFixture::SetUp();
        json block = Obj("Block", {0, 0, 0}, {Box({1, 1, 1})});
        json arm = Obj("Arm", {0, 0, 0}, json::array());
        arm["children"] = {block};
        json rig = Obj("Rig", {0, 0, 0}, json::array());
        rig["children"] = {arm};
        LoadObjects({rig, Obj("Holder", {20, 0, 0}, json::array()),
                     Obj("Sensor", {10, 0, 0}, {Sphere(0.5f, true), Body(true), Recorder()})});
        Step();
        ContactTrace().clear();
    }

    // O and T are public, unlike the base fixture's helpers, because the lambdas in kChanges are
    // not members and reach the scene through them.
    Object* O(const std::string& path) { return Find(path); }
    Transform& T(const std::string& path) { return Find(path)->GetTransform(); }

    // Filters by name because the probe can touch other colliders: at x = 10 it also overlaps
    // Sensor, which would otherwise count as a hit before the block arrives.
    bool BlockAt(Vector3 p) {
        auto found = Physics::OverlapSphere(p, 0.2f);
        return std::any_of(found.begin(), found.end(),
                           [](const Ref<Collider>& c) { return c && c->GetObject().Name() == "Block"; });
    }
};

// The cases differ in which object is touched and in what order, so each lambda's sequence is part
// of what it tests. Reordering the calls may still end at x = 10 while no longer covering the path
// named.
const ChangeCase kChanges[] = {
    {"its own transform moves",
     [](PhysicsChangeTest& t) {
         t.T("Rig/Arm/Block").SetPosition({10, 0, 0});
     }},
    {"a grandparent moves",
     [](PhysicsChangeTest& t) {
         t.T("Rig").SetPosition({10, 0, 0});
     }},
    {"a parent turns",
     [](PhysicsChangeTest& t) {
         // The first two calls cancel out: Rig at 5 with the block at local -5 leaves it at the
         // origin. The half turn then flips -5 to +5, so 5 + 5 = 10 comes from rotation alone.
         t.T("Rig").SetPosition({5, 0, 0});
         t.T("Rig/Arm/Block").SetLocalPosition({-5, 0, 0});
         t.T("Rig").SetEulerAngles({0, 180, 0});
     }},
    {"re-parented under an object elsewhere, keeping its local pose",
     [](PhysicsChangeTest& t) {
         // Holder goes to 10 first. The false argument keeps the block's local position of zero,
         // so the block lands on its new parent.
         t.T("Holder").SetPosition({10, 0, 0});
         t.T("Rig/Arm/Block").SetParent(&t.T("Holder"), false);
     }},
    {"re-parented, then its new parent moves",
     [](PhysicsChangeTest& t) {
         // Here the world pose is kept, so under Holder at 20 the block's local x becomes -20.
         // Moving Holder to 30 then gives 30 - 20 = 10.
         t.T("Rig/Arm/Block").SetParent(&t.T("Holder"));
         t.T("Holder").SetPosition({30, 0, 0});
     }},
    {"re-parented, then its old parent moves away",
     [](PhysicsChangeTest& t) {
         t.T("Holder").SetPosition({10, 0, 0});
         t.T("Rig/Arm/Block").SetParent(&t.T("Holder"), false);
         // Runs after the re-parenting, so a leftover link to the old ancestor would drag the
         // block away from x = 10.
         t.T("Rig").SetPosition({-50, 0, 0});
     }},
    {"moved while its ancestor is inactive, then activated",
     [](PhysicsChangeTest& t) {
         // The pose is written while the block is out of the world, so activation has to pick up
         // the current pose and not the one it had on leaving.
         t.O("Rig")->SetActive(false);
         t.T("Rig/Arm/Block").SetPosition({10, 0, 0});
         t.O("Rig")->SetActive(true);
     }},
    {"moved while the collider is disabled, then enabled",
     [](PhysicsChangeTest& t) {
         auto box = t.O("Rig/Arm/Block")->GetComponent<BoxCollider>();
         box->SetEnabled(false);
         // Moves the grandparent while the collider is off, so enabling must account for a change
         // made higher up the chain.
         t.T("Rig").SetPosition({10, 0, 0});
         box->SetEnabled(true);
     }},
    {"a parent is tweened there",
     [](PhysicsChangeTest& t) {
         // The tween lasts 0.05 s and the case runs 6 frames of 0.02 s, or 0.12 s, so it finishes
         // with frames to spare for the trigger to be noticed.
         Tweens::Move(t.T("Rig/Arm"), {10, 0, 0}, 0.05f);
     },
     6},
    {"a body on the parent carries it",
     [](PhysicsChangeTest& t) {
         // The collider already exists when the body is added above it, so it has to be taken over
         // by that body before the move counts.
         auto& body = t.O("Rig/Arm")->AddComponent<Rigidbody>();
         body.isKinematic = true;
         t.T("Rig/Arm").SetPosition({10, 0, 0});
     }},
    {"its size grows to reach",
     [](PhysicsChangeTest& t) {
         // A width of 21 reaches 10.5 to either side, covering both x = 10 and the origin, hence
         // leavesStart is false.
         t.O("Rig/Arm/Block")->GetComponent<BoxCollider>()->size = Vector3{21, 1, 1};
     },
     0, false},
    {"its centre moves",
     [](PhysicsChangeTest& t) {
         t.O("Rig/Arm/Block")->GetComponent<BoxCollider>()->center = Vector3{10, 0, 0};
     }},
};

TEST_P(PhysicsChangeTest, QueriesAndTriggersSeeTheBlockWhereItNowIs) {
    const ChangeCase& c = GetParam();
    // Without this starting check, a later "not at the origin" result could pass for a block that
    // was never there.
    ASSERT_TRUE(BlockAt({0, 0, 0}));
    c.change(*this);
    if (c.framesBeforeQuery > 0) Step(c.framesBeforeQuery, kStepDt);
    // For changes with no frames to play out, this query comes before any physics step, which is
    // what shows that queries see the change at once.
    EXPECT_TRUE(BlockAt({10, 0, 0}));
    EXPECT_EQ(BlockAt({0, 0, 0}), !c.leavesStart);
    // Cases that played out over frames have already stepped, so they must have raised the trigger
    // by now.
    if (c.framesBeforeQuery == 0) PhysicsSteps();
    auto& trace = ContactTrace();
    // Searches instead of comparing the whole trace, since extra steps may add stay entries after
    // the enter.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Sensor.TriggerEnter(Block)"), trace.end())
        << testing::PrintToString(trace);
}

// GoogleTest accepts just letters, digits and underscores in test names, so "a parent turns"
// becomes "a_parent_turns". Names must stay distinct after this replacement.
INSTANTIATE_TEST_SUITE_P(Changes, PhysicsChangeTest, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string n = info.param.name;
    // The cast matters because std::isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
}  // namespace physics_test
