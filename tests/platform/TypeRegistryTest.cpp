/*
 * Checks how the registry tells component types apart: an unregistered type is named in the error,
 * whether it is looked up directly or met as the target of a scene field, and a lookup by C++ type
 * finds a component through its base classes. The sample classes form small hierarchies, partly
 * registered and partly not, and the static_asserts settle at compile time which Describe methods
 * count as hidden. Registrations go into the global registry, and the fixtures repeat them before
 * each of their tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;

namespace typeregistry_test {

// Target of Holder's reference and of the direct lookup; registering it anywhere in this test
// program would break both error tests.
class NeverRegistered : public Behaviour {};

// Holds a reference to a type nobody registered.
class Holder : public Behaviour {
public:
    static void Describe(TypeBuilder<Holder>& t) { t.Field("other", &Holder::other); }
    Ref<NeverRegistered> other;
};

// Members of a class are private by default, so Describe exists here but can't be called from
// outside. HidesDescribe must tell this apart from having no Describe at all, as in NoDescribe.
class PrivateDescribe : public Behaviour {
    static void Describe(TypeBuilder<PrivateDescribe>&) {}
};
class ProtectedDescribe : public Behaviour {
protected:
    static void Describe(TypeBuilder<ProtectedDescribe>&) {}
};
class InheritsDescribe : public Holder {};
class NoDescribe : public Behaviour {};
struct PrivateRecordDescribe {
private:
    static void Describe(TypeBuilder<PrivateRecordDescribe>&) {}
};

// The registry would skip these without a word; registering one is a compile-time error.
static_assert(detail::HidesDescribe<PrivateDescribe>);
static_assert(detail::HidesDescribe<ProtectedDescribe>);
static_assert(detail::HidesDescribe<PrivateRecordDescribe>);
static_assert(!detail::HidesDescribe<Holder>);
// The inherited Describe is public but takes a TypeBuilder<Holder>, not a builder for
// InheritsDescribe; that still doesn't count as hidden.
static_assert(!detail::HidesDescribe<InheritsDescribe>);
static_assert(!detail::HidesDescribe<NoDescribe>);
static_assert(!detail::HidesDescribe<Recorder>);

// Component lookups: registered types by their registrations, others by C++.
class Base : public Behaviour {};
class Middle : public Base {};
class Leaf : public Middle {};
class Unlisted : public Base {};  // never registered
class UnlistedLeaf : public Unlisted {};
class SkipsMiddle : public Middle {};  // registered with Base, above Middle: a mistake

}  // namespace typeregistry_test

namespace {

using typeregistry_test::Holder;
using typeregistry_test::NeverRegistered;

TEST(TypeRegistryTest, ALookupOfAnUnregisteredTypeNamesIt) {
    try {
        (void)TypeOf<NeverRegistered>();
        ADD_FAILURE() << "found";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()), "type typeregistry_test::NeverRegistered is not registered");
    }
}

class TypeRegistryContentTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        Registry::Global().RegisterComponent<Holder, Behaviour>("TypeRegistryTestHolder");
        EngineFixture::SetUp();
    }
};

TEST_F(TypeRegistryContentTest, AFieldOfAnUnregisteredTypeNamesItInTheLoadError) {
    // The reference names an object that exists, "A" itself, so the expected error is about the
    // field's type and not about a missing object.
    content->AddFileText("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [
        {"type": "TypeRegistryTestHolder", "other": "A"}]}]})");
    EXPECT_FALSE(Engine().Scenes().LoadNow("Broken"));
    EXPECT_TRUE(log.Contains(R"(scenes/Broken.json: object "A": component TypeRegistryTestHolder: field "other": )"
                             "the field's component type typeregistry_test::NeverRegistered is not registered"))
        << log.Dump();
}

// Starts no engine: the object is built directly and its component type comes from the global
// registry.
class ComponentLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace typeregistry_test;
        Registry& r = Registry::Global();
        r.RegisterComponent<Base, Behaviour>("LookupBase");
        r.RegisterComponent<Middle, Base>("LookupMiddle");
        r.RegisterComponent<Leaf, Middle>("LookupLeaf");
        // Unlisted lies between these two in C++ but has no registration, so Base is the nearest
        // registered base and the one to name here.
        r.RegisterComponent<UnlistedLeaf, Base>("LookupUnlistedLeaf");
        r.RegisterComponent<SkipsMiddle, Base>("LookupSkipsMiddle");
    }

    // Which of the lookups find the one component of registered type `type`.
    static std::vector<std::string> Finds(const std::string& type) {
        using namespace typeregistry_test;
        Object o("A");
        // The result of Find is dereferenced, so `type` must be one of the names registered in
        // SetUp.
        o.AddComponent(*Registry::Global().Find(type));
        std::vector<std::string> found;
        if (o.GetComponent<Base>().Get()) found.push_back("Base");
        if (o.GetComponent<Middle>().Get()) found.push_back("Middle");
        if (o.GetComponent<Leaf>().Get()) found.push_back("Leaf");
        // Unlisted has no registration to compare with, so this lookup has to go by the C++ type
        // of the component.
        if (o.GetComponent<Unlisted>().Get()) found.push_back("Unlisted");
        if (!o.GetComponents<Behaviour>().empty()) found.push_back("Behaviour");
        return found;
    }
};

// The order of the expected names follows the order of the lookups in Finds. LookupUnlistedLeaf is
// the mixed case: Base is found through the registration, Unlisted through C++, and Middle and
// Leaf must stay out.
TEST_F(ComponentLookupTest, FindsAComponentByItsTypeAndEveryBaseOfIt) {
    const struct {
        const char* type;
        std::vector<std::string> finds;
    } cases[] = {
        {"LookupBase", {"Base", "Behaviour"}},
        {"LookupMiddle", {"Base", "Middle", "Behaviour"}},
        {"LookupLeaf", {"Base", "Middle", "Leaf", "Behaviour"}},
        {"LookupUnlistedLeaf", {"Base", "Unlisted", "Behaviour"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Finds(c.type), c.finds);
    }
}

TEST_F(ComponentLookupTest, ATypeRegisteredAboveItsNearestRegisteredBaseIsNamed) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in builds with assertions";
#else
    // Adding the component and looking it up both happen inside Finds, so the error may come from
    // either step.
    try {
        Finds("LookupSkipsMiddle");
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "component type LookupSkipsMiddle derives from LookupMiddle but is registered with a base above it: "
                  "register it with its nearest registered base");
    }
#endif
}

}  // namespace
