/*
 * Checks that the type registry names a type it doesn't know, both in a direct lookup and in the
 * error of a scene load. It also pins down, at compile time, which kinds of Describe count as
 * hidden. The sample types sit in a named namespace because the expected messages spell out their
 * qualified names.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Content.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;

namespace typeregistry_test {

// Must stay unregistered, since both tests at run time depend on the lookup failing.
class NeverRegistered : public Behaviour {};

// Holds a reference to a type nobody registered.
class Holder : public Behaviour {
public:
    static void Describe(TypeBuilder<Holder>& t) { t.Field("other", &Holder::other); }
    Ref<NeverRegistered> other;
};

// Members of a class are private by default, so this Describe can't be called from outside.
class PrivateDescribe : public Behaviour {
    static void Describe(TypeBuilder<PrivateDescribe>&) {}
};
class ProtectedDescribe : public Behaviour {
protected:
    static void Describe(TypeBuilder<ProtectedDescribe>&) {}
};
// Inherits a reachable Describe written for its base, which does not count as hidden.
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
// The negative cases keep the trait from passing by simply answering true for everything.
static_assert(!detail::HidesDescribe<Holder>);
static_assert(!detail::HidesDescribe<InheritsDescribe>);
static_assert(!detail::HidesDescribe<NoDescribe>);
static_assert(!detail::HidesDescribe<Recorder>);

}  // namespace typeregistry_test

namespace {

using typeregistry_test::Holder;
using typeregistry_test::NeverRegistered;

TEST(TypeRegistryTest, ALookupOfAnUnregisteredTypeNamesIt) {
    try {
        (void)TypeOf<NeverRegistered>();
        // Reached just when the lookup fails to throw.
        ADD_FAILURE() << "found";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()), "type typeregistry_test::NeverRegistered is not registered");
    }
}

class TypeRegistryContentTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterTestComponents();
        // Registering Holder works although its field's type is unknown; the error comes when a
        // scene fills that field.
        Registry::Global().RegisterComponent<Holder, Behaviour>("TypeRegistryTestHolder");
        EngineFixture::SetUp();
    }
};

TEST_F(TypeRegistryContentTest, AFieldOfAnUnregisteredTypeNamesItInTheLoadError) {
    // The object "A" named by the field exists, so the unregistered type is the one thing left to
    // fail.
    content->AddFileText("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [
        {"type": "TypeRegistryTestHolder", "other": "A"}]}]})");
    EXPECT_FALSE(Engine().Scenes().LoadNow("Broken"));
    EXPECT_TRUE(log.Contains(R"(scenes/Broken.json: object "A": component TypeRegistryTestHolder: field "other": )"
                             "the field's component type typeregistry_test::NeverRegistered is not registered"))
        << log.Dump();
}

}  // namespace
