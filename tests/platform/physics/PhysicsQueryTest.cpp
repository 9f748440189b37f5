/*
 * Casts rays, sweeps spheres and tests overlaps against known boxes, then compares the collider
 * found and its distance with values worked out from the scene. Most tests share a row of
 * colliders along +Z, while the shape test builds a new scene for each case. Queries are expected
 * to reflect changes made by code without a physics step, so steps appear just where a moving body
 * is involved. A static switch on Physics decides whether triggers count by default, and it must
 * be put back after each test.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using nlohmann::json;

namespace physics_test {
namespace {

// Has to match the index behind that name, because the scene assigns the layer by name while the
// masks here use the number.
constexpr int kItemLayer = 8;  // named "Item" in the fixture's settings

// Along +Z from the origin: a trigger at z = 3, a box on the Item layer at z = 6, a wall at z = 10.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    // Each box is 1 deep, so the front faces are at z = 2.5, 5.5 and 9.5 and the backs at 3.5, 6.5
    // and 10.5. The distances in the tests below rest on these numbers.
    void SetUp() override {
        PhysicsFixture::SetUp();
        LoadObjects({
            Obj("Trigger", {0, 0, 3}, {Box({2, 2, 1}, true)}),
            Obj("Item", {0, 0, 6}, {Box({2, 2, 1})}, {{"layer", "Item"}}),
            Obj("Wall", {0, 0, 10}, {Box({4, 4, 1})}),
        });
    }
    void TearDown() override {
        // The switch is static, so a value of false left by one test would change the results of
        // those that follow.
        Physics::queriesHitTriggers = true;
        PhysicsFixture::TearDown();
    }
};

// One combination of layer mask, per-call trigger choice and global switch, with the nearest
// object expected under it.
struct QueryCase {
    const char* name;
    LayerMask mask;
    QueryTriggerInteraction qti;
    bool globalHitsTriggers;
    const char* expected;  // nearest collider's object, or nullptr for no hit
};

// The boxes stand in a line, so the name of the nearest hit tells which ones were filtered out.
// Trigger means nothing was, Item means the trigger was, and Wall means both were.
const QueryCase kQueryCases[] = {
    {"everything, triggers by default", LayerMask::Everything(), QueryTriggerInteraction::UseGlobal, true,
     "Trigger"},
    {"global switch off", LayerMask::Everything(), QueryTriggerInteraction::UseGlobal, false, "Item"},
    {"Ignore beats the global switch", LayerMask::Everything(), QueryTriggerInteraction::Ignore, true,
     "Item"},
    {"Collide beats the global switch", LayerMask::Everything(), QueryTriggerInteraction::Collide, false,
     "Trigger"},
    {"mask of the item layer only", LayerMask::Of(kItemLayer), QueryTriggerInteraction::Collide, true,
     "Item"},
    {"mask without the item layer",
     {~LayerMask::Of(kItemLayer).value},
     QueryTriggerInteraction::Ignore,
     true,
     "Wall"},
    {"empty mask", {0}, QueryTriggerInteraction::Collide, true, nullptr},
};

// Runs each combination through a thin ray and a swept sphere, which must agree on whether they
// hit and on what.
TEST_F(PhysicsQueryTest, RaycastAndSphereCastFollowMaskAndTriggerChoice) {
    for (const QueryCase& c : kQueryCases) {
        SCOPED_TRACE(c.name);
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, c.mask, c.qti);
        // Fatal on mismatch, because the lines below read the hit's collider, which is of no use
        // after a miss.
        ASSERT_EQ(got, c.expected != nullptr);
        RaycastHit sphereHit;
        ASSERT_EQ(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, sphereHit, 100, c.mask, c.qti), got);
        // A miss leaves nothing further to compare, and expected is null here, so it must not be
        // used as a name.
        if (!got) continue;
        EXPECT_EQ(hit.collider->GetObject().Name(), c.expected);
        EXPECT_EQ(sphereHit.collider->GetObject().Name(), c.expected);
        // Front faces: z - 0.5 for every box here.
        float front = Find(c.expected)->GetTransform().Position().z - 0.5f;
        EXPECT_NEAR(hit.distance, front, 1e-3f);
        EXPECT_TRUE(Vector3::Approx(hit.point, {0, 0, front}, 1e-3f));
        EXPECT_TRUE(Vector3::Approx(hit.normal, {0, 0, -1}, 1e-3f));
        // A sweep's distance is how far the sphere's centre travels, so it stops one radius early:
        // for Item 5.5 - 0.25 = 5.25. The reported point still lies on the face itself.
        EXPECT_NEAR(sphereHit.distance, front - 0.25f, 1e-2f);
        EXPECT_NEAR(sphereHit.point.z, front, 1e-2f);
    }
}

TEST_F(PhysicsQueryTest, MaxDistanceStopsShortOfFartherColliders) {
    RaycastHit hit;
    // The nearest front face is at 2.5, so the limits 2.4 and 2.6 fall just short of it and just
    // past it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "nothing behind the origin";
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderSkipsIt) {
    RaycastHit hit;
    // The origin is the centre of Item, so a cast that counted its starting collider would report
    // Item instead of Wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Wall");

    RaycastHit sphereHit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 6}, 0.2f, {0, 0, 1}, sphereHit, 100));
    EXPECT_EQ(sphereHit.collider->GetObject().Name(), "Wall") << "a sweep ignores what it starts in";
}

TEST_F(PhysicsQueryTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Starts behind all three boxes so that none is skipped for containing the origin.
    auto hits = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->GetObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Item", "Wall"}));
}

TEST_F(PhysicsQueryTest, OverlapsReportTouchedCollidersInCreationOrder) {
    // Holds the result of a query and not its arguments, so the queries run while the table is
    // being built.
    struct Case {
        const char* name;
        std::vector<Ref<Collider>> found;
        std::vector<std::string> expected;
    };
    auto names = [](const std::vector<Ref<Collider>>& list) {
        std::vector<std::string> out;
        for (auto& c : list) out.push_back(c->GetObject().Name());
        return out;
    };
    // Must come before the table, whose initialisers already use the switch. The rows that leave
    // out a trigger choice depend on it.
    Physics::queriesHitTriggers = true;
    // A radius of 1.2 around z = 4.5 covers 3.3 to 5.7 and so touches both the trigger, which ends
    // at 3.5, and the item, which starts at 5.5. A radius of 0.9 covers 3.6 to 5.4 and fits in the
    // gap. The box sizes are half extents: 4.1 around z = 6 reaches from 1.9 to 10.1, just into
    // the wall.
    const Case cases[] = {
        {"sphere over trigger and item", Physics::OverlapSphere({0, 0, 4.5f}, 1.2f), {"Trigger", "Item"}},
        {"sphere in the gap", Physics::OverlapSphere({0, 0, 4.5f}, 0.9f), {}},
        {"sphere ignoring triggers",
         Physics::OverlapSphere({0, 0, 4.5f}, 1.2f, LayerMask::Everything(), QueryTriggerInteraction::Ignore),
         {"Item"}},
        {"sphere masked to the item layer",
         Physics::OverlapSphere({0, 0, 4.5f}, 10, LayerMask::Of(kItemLayer)),
         {"Item"}},
        {"long box along Z", Physics::OverlapBox({0, 0, 6}, {0.1f, 0.1f, 4.1f}), {"Trigger", "Item", "Wall"}},
        // Turned 90 degrees, the same box lies across X and reaches only the item.
        {"turned box",
         Physics::OverlapBox({0, 0, 6}, {0.1f, 0.1f, 4.1f}, Quaternion::Euler(0, 90, 0)),
         {"Item"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names(c.found), c.expected) << c.name;
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f));
    // z = 8 lies between the item's back at 6.5 and the wall's front at 9.5.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8}, 0.1f));
}

TEST_F(PhysicsQueryTest, DisabledOrInactiveCollidersTakePartInNothing) {
    RaycastHit hit;
    // Takes one collider out by disabling the component and the other by deactivating its object,
    // as both routes must remove it from queries.
    FindComponent<BoxCollider>("Trigger")->SetEnabled(false);
    Find("Item")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Wall");
    // A radius of 2 would touch both boxes if they still took part.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 4.5f}, 2).empty());

    // The trigger stays disabled, so once Item is back it is the nearest hit.
    Find("Item")->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Item");
}

TEST_F(PhysicsQueryTest, QueriesSeePosesAndSizesChangedByCodeAtOnce) {
    RaycastHit hit;
    // Moving the wall's parentless transform, scaling the item and resizing the trigger all
    // count without a physics step in between.
    Find("Wall")->GetTransform().SetPosition({0, 0, 20});
    // Starts at z = 7, behind the item, so the wall is next. Its front face is now at 19.5, which
    // is 12.5 away.
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);

    Find("Item")->GetTransform().SetLocalScale({1, 1, 4});  // now 4 deep: front face at z = 4
    // The mask is needed because the trigger's face at 2.5 would otherwise be met before the
    // item's at 4.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::Of(kItemLayer)));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    FindComponent<BoxCollider>("Trigger")->size = {2, 2, 3};  // front face at z = 1.5
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// A separate fixture with no scene of its own, since each case loads an object at the origin and
// the row of boxes would get in the way.
class PhysicsShapeTest : public PhysicsFixture {};

// Each ray starts 10 units from the origin plane and measures how far the surface reaches, so the
// expected distance is 10 minus that reach.
TEST_F(PhysicsShapeTest, ShapesFollowWorldPoseAndLossyScale) {
    struct Case {
        const char* name;
        json object;
        Vector3 origin, direction;
        float distance;  // to the first surface
    };
    const Vector3 down{0, -1, 0}, east{1, 0, 0}, north{0, 0, 1};
    json capsuleX = {{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 4}, {"direction", 0}};
    // Copied before its direction is changed, so the two capsules differ in axis alone.
    json capsuleZ = capsuleX;
    capsuleZ["direction"] = 2;
    // The child is 2 deep along Z. The parent doubles that to 4 and turns it onto X, so the box
    // reaches 2 towards the ray and is hit at 8.
    json turnedParent =
        Obj("Parent", {0, 0, 0}, json::array(), {{"rotation", {0, 90, 0}}, {"scale", {2, 2, 2}}});
    turnedParent["children"] = {Obj("Child", {0, 0, 0}, {Box({1, 1, 2})})};
    // The sphere's reach is 0.5 * 3 = 1.5, giving 8.5. The capsule's height of 4 includes its
    // caps, so end on it reaches 2, and its straight part ends at x = 1.5, which is why the ray at
    // 1.4 still meets the full radius. A unit box turned 45 degrees shows a corner at half its
    // diagonal, about 0.707. A centre offset of 3 along Z turns to 3 along X, where the last ray
    // comes down.
    const Case cases[] = {
        {"sphere takes the largest scale",
         Obj("S", {0, 0, 0}, {Sphere(0.5f)}, {{"scale", {1, 3, 1}}}),
         {0, 10, 0},
         down,
         8.5f},
        {"capsule along X, end on", Obj("C", {0, 0, 0}, {capsuleX}), {-10, 0, 0}, east, 8.0f},
        {"capsule along X, from above", Obj("C", {0, 0, 0}, {capsuleX}), {1.4f, 10, 0}, down, 9.5f},
        {"capsule along Z, end on", Obj("C", {0, 0, 0}, {capsuleZ}), {0, 0, -10}, north, 8.0f},
        {"box turned 45 degrees",
         Obj("B", {0, 0, 0}, {Box({1, 1, 1})}, {{"rotation", {0, 45, 0}}}),
         {-10, 0, 0},
         east,
         10.0f - std::sqrt(0.5f)},
        {"box under a scaled, turned parent", turnedParent, {-10, 0, 0}, east, 8.0f},
        {"centre offset turns with the object",
         Obj("S", {0, 0, 0}, {{{"type", "SphereCollider"}, {"radius", 0.5}, {"center", {0, 0, 3}}}},
             {{"rotation", {0, 90, 0}}}),
         {3, 10, 0},
         down,
         9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases place their objects around the same origin, so one left over from an earlier case
        // could be hit first.
        Restart();
        LoadObjects({c.object});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_NEAR(hit.distance, c.distance, 5e-3f);
        Bounds b = hit.collider->WorldBounds();
        // The point is pushed slightly inwards along the ray, because a point exactly on the
        // surface could fall outside the bounds through rounding.
        EXPECT_TRUE(b.Contains(hit.point + c.direction * 1e-3f)) << "bounds enclose the surface";
    }
}

TEST_F(PhysicsQueryTest, KinematicBodyFollowsItsTransformForQueriesAndReportsItself) {
    Object& lift = Engine().CreateObject("Lift");
    lift.GetTransform().SetPosition({5, 0, 0});
    // The body is on the parent and the collider on its child, so queries have to link the two
    // through the hierarchy.
    lift.AddComponent<Rigidbody>().isKinematic = true;
    Object& deck = Engine().CreateObject("Deck", &lift);
    deck.GetTransform().SetLocalPosition({0, 1, 0});
    deck.AddComponent<BoxCollider>();
    // Lets the body and collider settle into the world, so the later write to the transform is a
    // change to a known body.
    PhysicsSteps();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    // The deck is 1 above the lift and its default box reaches 0.5 higher, giving 1.5. Raising the
    // lift to 3 gives 4.5 below, with no step in between.
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    lift.GetTransform().SetPosition({5, 3, 0});
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    EXPECT_EQ(hit.collider->GetObject().Name(), "Deck");
    // The hit names the child's collider but the parent's body and transform, so code that wants
    // the moving object should use those.
    EXPECT_EQ(hit.rigidbody.Get(), lift.GetComponent<Rigidbody>().Get());
    EXPECT_EQ(hit.transform.Get(), &lift.GetTransform()) << "a hit names the body's transform";

    // A further step must leave the pose written by code in place and not restore the one the body
    // had before.
    PhysicsSteps();
    EXPECT_TRUE(Vector3::Approx(lift.GetTransform().Position(), {5, 3, 0}))
        << "the step never moves a kinematic body";
}

}  // namespace
}  // namespace physics_test
