/*
 * Checks how transforms combine down a chain of parents, how a pose behaves when the parent
 * changes, and how children are found and ordered. Objects are made through one helper that sets a
 * local pose under an optional parent. The chain cases feed hand-worked world positions to a
 * single round-trip test, which goes from local to world and back. Positions, rotations and scales
 * are compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/EngineError.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace testing_support;

namespace engine {
// Lives in the vector's own namespace because googletest finds PrintTo by argument-dependent
// lookup; inside the unnamed namespace below it would not be found.
static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    // The tolerance absorbs float rounding, since a turn by 90 degrees doesn't give exact zeros.
    if (Vector3::Approx(actual, expected, 1e-4f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", want " << ::testing::PrintToString(expected);
}

::testing::AssertionResult Near(Quaternion actual, Quaternion expected) {
    // Orientations are compared as quaternions, and the Euler angles serve just for the message,
    // because one orientation can be written as several angle triples.
    if (Quaternion::Approx(actual, expected, 1e-4f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "orientations differ (euler " << ::testing::PrintToString(actual.EulerAngles()) << " vs "
           << ::testing::PrintToString(expected.EulerAngles()) << ")";
}

// Cases fill this by position, so the order of the fields matters. The scale defaults to 1, which
// makes an empty Pose leave the object exactly where its parent is.
struct Pose {
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1, 1, 1};
};

class TransformTest : public EngineFixture {
protected:
    Object& Make(const std::string& name, Object* parent = nullptr, Pose pose = {}) {
        Object& o = Engine().CreateObject(name, parent);
        // The setters are the local ones, so for an object with a parent the pose is relative to
        // that parent.
        o.GetTransform().SetLocalPosition(pose.position);
        o.GetTransform().SetLocalEulerAngles(pose.euler);
        o.GetTransform().SetLocalScale(pose.scale);
        return o;
    }
    static std::vector<std::string> ChildNames(const Object& o) {
        std::vector<std::string> out;
        for (auto& c : o.Children()) out.push_back(c->Name());
        return out;
    }
};

// ---- world and local ---------------------------------------------------------------------

struct ChainCase {
    const char* name;
    std::vector<Pose> ancestors;  // outermost first
    Vector3 local;
    Vector3 world;  // worked out by hand: scale, then rotate, then move, for each ancestor inwards
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformChainTest : public TransformTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChainTest, WorldAndLocalRoundTrip) {
    const ChainCase& c = GetParam();
    Object* parent = nullptr;
    // Each ancestor is created under the one before, so the loop ends with parent at the
    // innermost.
    for (size_t i = 0; i < c.ancestors.size(); ++i)
        parent = &Make("P" + std::to_string(i), parent, c.ancestors[i]);
    Transform& child = Make("Child", parent, {c.local}).GetTransform();
    // Relies on each case having at least one ancestor; with an empty list parent would still be
    // null here.
    Transform& p = parent->GetTransform();

    EXPECT_TRUE(Near(child.Position(), c.world));
    EXPECT_TRUE(Near(p.TransformPoint(c.local), c.world));
    EXPECT_TRUE(Near(p.InverseTransformPoint(c.world), c.local));

    // Setting a world position has to be turned back into a local one through the parent, which
    // the inverse transform confirms.
    const Vector3 moved = c.world + Vector3{1, -2, 3};
    child.SetPosition(moved);
    EXPECT_TRUE(Near(child.Position(), moved));
    EXPECT_TRUE(Near(child.LocalPosition(), p.InverseTransformPoint(moved)));

    const Quaternion q = Quaternion::Euler(10, 20, 30);
    child.SetRotation(q);
    EXPECT_TRUE(Near(child.Rotation(), q));
    // The order of the product matters: the parent's rotation goes on the left, the child's local
    // one on the right.
    EXPECT_TRUE(Near(p.Rotation() * child.LocalRotation(), q));
    EXPECT_TRUE(Near(child.Forward(), q * Vector3::Forward()));
}

// TurnedAndScaled: (1, 0, 0) doubles to (2, 0, 0), the yaw of 90 turns it to (0, 0, -2), and the
// move gives (10, 0, -2). TwoLevels starts at the inner ancestor: (1, 0, 0) doubles and moves to
// (2, 0, 5), then the outer yaw gives (5, 0, -2) and its move (15, 0, -2).
INSTANTIATE_TEST_SUITE_P(
    Chains, TransformChainTest,
    ::testing::Values(
        ChainCase{"Moved", {{{1, 2, 3}, {}, {1, 1, 1}}}, {1, 1, 1}, {2, 3, 4}},
        ChainCase{"TurnedAndScaled", {{{10, 0, 0}, {0, 90, 0}, {2, 2, 2}}}, {1, 0, 0}, {10, 0, -2}},
        ChainCase{"PitchedWithUnevenScale", {{{}, {90, 0, 0}, {1, 2, 3}}}, {0, 1, 0}, {0, 0, 2}},
        ChainCase{"RolledAndShrunk", {{{}, {0, 0, 90}, {0.5f, 0.5f, 0.5f}}}, {4, 0, 0}, {0, 2, 0}},
        ChainCase{"TwoLevels",
                  {{{10, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0, 0, 5}, {}, {2, 2, 2}}},
                  {1, 0, 0},
                  {15, 0, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, DirectionsFollowTheParentsRotation) {
    // A yaw of 90 turns +z to +x and +x to -z and leaves y alone; the child adds no rotation of
    // its own.
    Object& parent = Make("P", nullptr, {{}, {0, 90, 0}});
    Transform& child = Make("C", &parent).GetTransform();
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.Right(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.Up(), {0, 1, 0}));
}

// ---- re-parenting --------------------------------------------------------------------------

TEST_F(TransformTest, ReparentKeepsTheWorldPoseUnlessToldOtherwise) {
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keeping the world pose" : "keeping the local pose");
        // A fresh engine for each pass keeps the objects of the first out of the root list checked
        // below.
        Restart();
        Object& parent = Make("P", nullptr, {{10, 0, 0}, {0, 90, 0}, {2, 2, 2}});
        Transform& t = Make("X", nullptr, {{1, 2, 3}, {0, 30, 0}, {4, 4, 4}}).GetTransform();
        // Copies, because the transform they are read from is about to change.
        const Vector3 pos = t.Position(), scale = t.LossyScale();
        const Quaternion rot = t.Rotation();
        const uint64_t version = t.Version();

        t.SetParent(&parent.GetTransform(), keepWorld);
        EXPECT_EQ(t.GetObject().Parent(), &parent);
        EXPECT_EQ(ChildNames(parent), std::vector<std::string>{"X"});
        // The version has to rise even when the world pose stays the same, as the local pose and
        // the parent differ.
        EXPECT_GT(t.Version(), version);
        if (keepWorld) {
            EXPECT_TRUE(Near(t.Position(), pos));
            EXPECT_TRUE(Near(t.Rotation(), rot));
            EXPECT_TRUE(Near(t.LossyScale(), scale));
            // A world scale of 4 under a parent scaled by 2 leaves a local scale of 2.
            EXPECT_TRUE(Near(t.LocalScale(), {2, 2, 2}));
        } else {
            // X was a root, so its world position was also its local one. Kept as local, (1, 2, 3)
            // doubles to (2, 4, 6), turns to (6, 4, -2) and lands at (16, 4, -2) in the world.
            EXPECT_TRUE(Near(t.LocalPosition(), pos));
            EXPECT_TRUE(Near(t.Position(), parent.GetTransform().TransformPoint(pos)));
            EXPECT_TRUE(Near(t.LocalScale(), scale));
        }

        const Vector3 before = t.Position();
        // Without a second argument the world pose is kept, in both passes of the loop.
        t.SetParent(nullptr);
        EXPECT_EQ(t.GetObject().Parent(), nullptr);
        EXPECT_TRUE(Near(t.Position(), before));
        EXPECT_EQ(Engine().ActiveScene().Roots().back().get(), &t.GetObject()) << "a root again";
    }
}

TEST_F(TransformTest, ParentingUnderItsOwnChildIsRefused) {
    Object& a = Make("A");
    Object& b = Make("B", &a);
    EXPECT_THROW(a.GetTransform().SetParent(&b.GetTransform()), EngineError);
    EXPECT_THROW(a.GetTransform().SetParent(&a.GetTransform()), EngineError);
    // A refused call must leave the tree as it was.
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

// ---- children, paths and sibling order -----------------------------------------------------

TEST_F(TransformTest, ChildByIndexIsChecked) {
    Object& p = Make("P");
    Make("A", &p);
    Make("B", &p);
    Transform& t = p.GetTransform();
    EXPECT_EQ(t.ChildCount(), 2);
    EXPECT_EQ(t.GetChild(1).GetObject().Name(), "B");
    // Valid indices run from 0 to ChildCount() - 1; 2 is the first one past the end.
    EXPECT_THROW(t.GetChild(2), IndexOutOfRangeError);
    EXPECT_THROW(t.GetChild(-1), IndexOutOfRangeError);
}

TEST_F(TransformTest, FindByPath) {
    Object& p = Make("P");
    Object& b = Make("B", &p);
    Object& c = Make("C", &b);
    Transform& t = p.GetTransform();
    EXPECT_EQ(t.Find("B/C"), &c.GetTransform());
    EXPECT_EQ(t.Find("B"), &b.GetTransform());
    EXPECT_EQ(t.Find("B/X"), nullptr);
    EXPECT_EQ(t.Find("C"), nullptr) << "paths start at the direct children";
    // A scene's paths start with the name of the root, while a transform's Find leaves out its own
    // name.
    EXPECT_EQ(Engine().ActiveScene().Find("P/B/C"), &c);
    EXPECT_EQ(c.Path(), "P/B/C");
    EXPECT_EQ(&c.GetTransform().Root(), &t);
}

TEST_F(TransformTest, SiblingOrder) {
    Object& p = Make("P");
    Object& a = Make("A", &p);
    Make("B", &p);
    Object& c = Make("C", &p);
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"C", "B", "A"}));
    // An index below 0 is clamped here, whereas GetChild throws for it.
    a.GetTransform().SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"A", "C", "B"})) << "an index below 0 means first";
    EXPECT_EQ(p.GetTransform().GetChild(0).GetObject().Name(), "A");

    // Q is created after P and so stands last; without it P would be the last root even if the
    // call did nothing.
    Make("Q");
    p.GetTransform().SetAsLastSibling();
    EXPECT_EQ(Engine().ActiveScene().Roots().back().get(), &p) << "roots have an order too";
}

}  // namespace
