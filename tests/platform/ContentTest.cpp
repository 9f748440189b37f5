/*
 * Checks how scene files, templates and project settings are read, and that each kind of fault is
 * refused with a message naming its exact place. Scene tests register JSON text in memory, load it
 * through the engine and then look at the objects, the log and the shared trace that Recorder
 * components write to. Broken scenes and broken settings are tables of text and expected message,
 * run as one test per row. The settings tests need no engine, as they hand parsed JSON straight to
 * the settings parser. The order of steps matters where the trace is compared: it is emptied after
 * loading and before the action under test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/math/Quaternion.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "support/TestData.h"

using namespace engine;
using namespace testing_support;
using nlohmann::json;

namespace {

class ContentTest : public EngineFixture {
protected:
    // Types are registered before the base set-up, and the trace is emptied after it, so a test
    // sees only what its own scene records.
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
        Trace().clear();
    }

    // The loader's message for a scene that failed to load, or "" when none was logged.
    std::string LoadError() const {
        // The first matching line is returned, which is enough because a test here loads the scene
        // "Broken" at most once. A test that loaded it twice would get the older message.
        const std::string prefix = "Scene 'Broken' couldn't be loaded: ";
        for (auto& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.rfind(prefix, 0) == 0)
                return line.text.substr(prefix.size());
        return "";
    }
};

// ---- broken scene files -----------------------------------------------------------------

struct BrokenScene {
    // This also becomes the last part of the test's name, so it must be unique in its table and
    // made of letters, digits or underscores only.
    const char* name;
    std::string text;
    // It must not be empty, because the test looks at its last character to find the star.
    const char* error;  // the exact message; a trailing '*' means "starts with"
};
// GoogleTest finds this overload by the type of its argument and uses it when it describes a
// parameter, so output shows the case's short name.
void PrintTo(const BrokenScene& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because ContentTest is already a GoogleTest
// fixture. TestWithParam would bring in a second Test base class.
class BrokenSceneTest : public ContentTest, public ::testing::WithParamInterface<BrokenScene> {};

// Every row gets a fresh fixture, and with it its own set-up, so one broken scene can't affect the
// next.
TEST_P(BrokenSceneTest, FailsWithTheExactError) {
    const BrokenScene& c = GetParam();
    content->AddFileText("scenes/Broken.json", c.text);
    // A failed load is reported by the return value, while the reason is found only in the log.
    // Both are checked, so a scene refused without a message fails on the comparison below.
    EXPECT_FALSE(Engine().Scenes().LoadNow("Broken"));
    std::string expected = c.error;
    if (expected.back() == '*')
        EXPECT_EQ(LoadError().substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1))
            << log.Dump();
    else
        EXPECT_EQ(LoadError(), expected) << log.Dump();
}

// A scene of A (a Recorder with `fields`, the broken part) and B (a Quiet, for references).
std::string WithRecorder(const std::string& fields) {
    // The fields are pasted as raw text after a comma, so at least one is needed and their quotes
    // must be written out. WithRecorder(R"("number": 1.5)") yields a component {"type":
    // "Recorder", "number": 1.5} on A.
    return R"({"objects": [{"name": "A", "components": [{"type": "Recorder", )" + fields +
           R"(}]}, {"name": "B", "components": [{"type": "Quiet"}]}]})";
}

// The large numbers are picked for what they would become if cut down to 32 bits: 4294967297 would
// turn into 1, 4294967296 into an empty mask, layer 4294967304 into the valid layer 8, and
// argument 4294967301 into 5. 2147483648 and -2147483649 lie one step outside the int range.
// 18446744073709551615 doesn't even fit a signed 64-bit integer and would wrap to -1. For floats,
// 1e39 and -3.5e38 lie just past the limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"MalformedJson", R"({"objects": [{"name": "A",}]})",
                    "scenes/Broken.json: not valid JSON: *"},
        BrokenScene{
            "UnknownComponentType",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            R"(scenes/Broken.json: object "A/B": component Nope: unknown component type "Nope")"},
        BrokenScene{
            "UnknownField", WithRecorder(R"("nope": 1)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "nope": unknown field "nope" on Recorder)"},
        BrokenScene{
            "StringForInt", WithRecorder(R"("number": "3")"),
            R"(scenes/Broken.json: object "A": component Recorder: field "number": expected an integer, found a string)"},
        BrokenScene{
            "FloatForInt", WithRecorder(R"("number": 1.5)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "number": expected an integer, found a number)"},
        BrokenScene{
            "TwoNumbersForVector3", WithRecorder(R"("offset": [1, 2])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "offset": expected an array of 3 numbers)"},
        BrokenScene{
            "WrongTypeInList", WithRecorder(R"("numbers": [1, "two"])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "numbers[1]": expected an integer, found a string)"},
        BrokenScene{"UnknownTag", R"({"objects": [{"name": "A", "tag": "Nope"}]})",
                    R"(scenes/Broken.json: object "A": field "tag": unknown tag "Nope")"},
        BrokenScene{"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Nope"}]})",
                    R"(scenes/Broken.json: object "A": field "layer": unknown layer "Nope")"},
        BrokenScene{
            "UnknownLayerInMask", WithRecorder(R"("mask": ["Item", "Nope"])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "mask": unknown layer "Nope")"},
        BrokenScene{
            "DanglingObjectReference", WithRecorder(R"("target": "A/Missing")"),
            R"(scenes/Broken.json: object "A": component Recorder: field "target": no object at "A/Missing")"},
        BrokenScene{
            "DanglingReferenceInList", WithRecorder(R"("targets": ["B", "Missing"])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "targets[1]": no object at "Missing")"},
        BrokenScene{
            "NoSuchComponentOnTheObject", WithRecorder(R"("peer": "B")"),
            R"(scenes/Broken.json: object "A": component Recorder: field "peer": no Recorder on "B")"},
        BrokenScene{
            "ComponentOfTheWrongType", WithRecorder(R"("peer": "B#Quiet")"),
            R"(scenes/Broken.json: object "A": component Recorder: field "peer": Quiet is not a Recorder)"},
        BrokenScene{
            "BindingToAnUnknownMethod",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "Nope"}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": unknown method "Nope" on Recorder)"},
        BrokenScene{
            "BindingToAnUnknownObjectMethod",
            WithRecorder(R"("done": [{"target": "B", "method": "Destroy"}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": unknown object method "Destroy" (use "path#Type" for a component))"},
        BrokenScene{
            "BindingWithoutItsArgument",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "SetCount"}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": method "SetCount" takes one int argument)"},
        BrokenScene{
            "BindingWithAWrongArgument",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "SetCount", "arg": "three"}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": argument of SetCount must be an integer)"},
        BrokenScene{
            "BindingWithAnArgumentTooMany",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "Ping", "arg": 1}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": method "Ping" takes no argument)"},
        BrokenScene{
            "BindingWithAnUnknownKey",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "Ping", "args": 1}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": unknown binding key "args")"},
        // Integers never wrap into a valid-looking value; floats never overflow to infinity.
        BrokenScene{
            "IntAboveTheIntRange", WithRecorder(R"("number": 2147483648)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "number": integer 2147483648 is out of range -2147483648..2147483647)"},
        BrokenScene{
            "IntBelowTheIntRange", WithRecorder(R"("number": -2147483649)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "number": integer -2147483649 is out of range -2147483648..2147483647)"},
        BrokenScene{
            "IntBeyondInt64InAList", WithRecorder(R"("numbers": [1, 18446744073709551615])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "numbers[1]": integer 18446744073709551615 is out of range -2147483648..2147483647)"},
        BrokenScene{
            "EnumBeyondItsRange", WithRecorder(R"("shade": 4294967297)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "shade": integer 4294967297 is out of range -2147483648..2147483647)"},
        BrokenScene{
            "MaskBeyond32Bits", WithRecorder(R"("mask": 4294967296)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "mask": integer 4294967296 is out of range 0..4294967295)"},
        BrokenScene{"LayerBeyond32Bits", R"({"objects": [{"name": "A", "layer": 4294967304}]})",
                    R"(scenes/Broken.json: object "A": field "layer": expected a layer name or a number in 0..31)"},
        BrokenScene{
            "BindingArgumentBeyondTheIntRange",
            WithRecorder(R"("done": [{"target": "A#Recorder", "method": "SetCount", "arg": 4294967301}])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "done[0]": integer 4294967301 is out of range -2147483648..2147483647)"},
        BrokenScene{
            "FloatBeyondTheFloatRange", WithRecorder(R"("speed": 1e39)"),
            R"(scenes/Broken.json: object "A": component Recorder: field "speed": number 1e+39 is beyond the float range)"},
        BrokenScene{
            "VectorPartBeyondTheFloatRange", WithRecorder(R"("offset": [0, -3.5e38, 0])"),
            R"(scenes/Broken.json: object "A": component Recorder: field "offset": number -3.5e+38 is beyond the float range)"},
        BrokenScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})",
                    R"(scenes/Broken.json: object "A": unknown object key "colour")"},
        BrokenScene{"MissingName", R"({"objects": [{"name": "A"}, {"components": []}]})",
                    R"(scenes/Broken.json: every object needs a "name")"},
        BrokenScene{
            "UnknownTemplate", R"({"objects": [{"name": "A", "template": "Nope"}]})",
            R"(scenes/Broken.json: object "A": field "template": templates/Nope.json: file not found in /nonexistent-content)"},
        BrokenScene{
            "TemplateOutsideTheContentFolder", R"({"objects": [{"name": "A", "template": "../../secret"}]})",
            R"(scenes/Broken.json: object "A": field "template": templates/../../secret.json: not a path inside the content folder)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The argument is taken by value, so the type can be added without touching the caller's JSON. The
// default is an empty object, giving a Recorder with no fields set.
json RecorderJson(json fields = json::object()) {
    fields["type"] = "Recorder";
    return fields;
}

// A load that fails must not have begun to tear down the running scene. The test holds on to an
// object of that scene across the failure and then lets the engine run on.
TEST_F(ContentTest, BrokenSceneLeavesTheCurrentSceneAsItWas) {
    // In nlohmann's brace syntax, a list made only of pairs that start with a string becomes an
    // object, and any other list becomes an array. The depth of the braces here decides that
    // "objects" is a list with one entry.
    ASSERT_TRUE(LoadScene({{"objects", {{{"name", "A"}, {"components", {RecorderJson()}}}}}}));
    // One step before the failure gets A past its start-up, so the entries that belong to it are
    // out of the way when the trace is emptied.
    Step();
    // The handle is kept across the failed load and tested afterwards, which shows whether the
    // object itself lived on.
    Ref<Object> a = Find("A");
    Trace().clear();
    content->AddFileText("scenes/Broken.json",
                         R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(Engine().Scenes().LoadNow("Broken"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    EXPECT_TRUE(a);
    // Comparing the pointers rules out that the scene was dropped and then rebuilt with an equal
    // A.
    EXPECT_EQ(Find("A"), a.Get());
    // Another step gives any teardown that was put off to a later frame the chance to show itself
    // before the trace is searched.
    Step();
    EXPECT_EQ(TraceIndex("A.OnDisable"), -1);
    EXPECT_EQ(TraceIndex("A.OnDestroy"), -1);
    // The trace was emptied before the failed load and one step has run since, so exactly one
    // update shows that A still runs, and runs once per step.
    EXPECT_EQ(TraceWith("A.OnUpdate").size(), 1u);
}

// A carries two Recorders, so the test also tells apart fields that belong to different components
// of the same type on one object.
TEST_F(ContentTest, ReferencesByPathAndTypeResolve) {
    json scene = TestJson("content-loading/scenes/PathsAndTypes.json");
    ASSERT_TRUE(LoadScene(scene)) << log.Dump();
    auto parts = Find("A")->GetComponents<testing_support::Recorder>();
    ASSERT_EQ(parts.size(), 2u);
    testing_support::Recorder& first = *parts[0];
    EXPECT_EQ(first.target.Get(), Find("B/C"));
    EXPECT_EQ(first.anchor.Get(), &Find("B")->GetTransform());
    // The path names only the object; which component is meant follows from the type of the field.
    EXPECT_EQ(first.peer.Get(), FindComponent<testing_support::Recorder>("B/C"));
    // The list has to keep three entries. Dropping the null would move later entries forward and
    // leave a reader of the list with wrong positions.
    ASSERT_EQ(first.targets.size(), 3u);
    EXPECT_EQ(first.targets[0].Get(), Find("B"));
    EXPECT_EQ(first.targets[1].Get(), Find("B/C"));
    EXPECT_FALSE(first.targets[2]) << "null stays unset";
    EXPECT_EQ(parts[1]->peer.Get(), FindComponent<EarlyRecorder>("B/E"))
        << "a derived type named by the path";
    first.done.Raise();
    // Only the last entry is looked at, because the trace wasn't emptied after loading and may
    // hold what the components recorded while the scene came up.
    EXPECT_EQ(Trace().back(), "E.Ping");
}

// Adds one template, Enemy, with a child Eye. Tests make several copies of it and check that no
// copy points into another or into the template.
class ContentTemplateTest : public ContentTest {
protected:
    // The base set-up must come first, because the template is added through the content object it
    // prepares.
    void SetUp() override {
        ContentTest::SetUp();
        // The root's references name its own child: each copy must point into itself.
        content->AddFile(
            "templates/Enemy.json",
            {{"name", "Enemy"},
             {"components",
              {RecorderJson({{"number", 1},
                             {"target", "Eye"},
                             {"peer", "Eye"},
                             {"targets", {"Eye"}},
                             {"done", {{{"target", "Eye#Recorder"}, {"method", "Ping"}}}}})}},
             {"children",
              {{{"name", "Eye"}, {"components", {RecorderJson({{"label", "plain"}, {"target", "."}})}}}}}});
    }
    // Null when the object or its Recorder is missing, so tests assert on the roots before reading
    // their fields.
    testing_support::Recorder* Rec(const std::string& path) {
        return FindComponent<testing_support::Recorder>(path);
    }
};

// The scene makes one copy with a name, a position and overrides, and a second with nothing but
// the template. The second shows that the overrides stayed with the first.
TEST_F(ContentTemplateTest, InstancesTakeOverridesAndResolveTheirOwnReferences) {
    json scene = {{"objects",
                   {{{"template", "Enemy"},
                     {"name", "E1"},
                     {"position", {1, 2, 3}},
                     {"overrides",
                      {{"Recorder",
                        {{"number", 5},
                         {"targets", {"E1", "E1/Eye", "Enemy"}},
                         {"done", {{{"target", "E1#Recorder"}, {"method", "Secret"}}}}}},
                       {"Eye#Recorder", {{"label", "left"}}}}}},
                    {{"template", "Enemy"}}}}};
    // The keys under "overrides" are read from the copy's root: "Recorder" is a component on the
    // root itself, and "Eye#Recorder" one on its child. References inside an override resolve from
    // the scene instead, which is why they say "E1/Eye" and can name the other copy, "Enemy".
    ASSERT_TRUE(LoadScene(scene)) << log.Dump();
    ASSERT_NE(Rec("E1"), nullptr);
    ASSERT_NE(Rec("Enemy"), nullptr) << "an instance without a name keeps the template's";
    EXPECT_EQ(Rec("E1")->number, 5);
    EXPECT_EQ(Rec("E1/Eye")->label, "left");
    EXPECT_EQ(Rec("Enemy")->number, 1);
    EXPECT_EQ(Rec("Enemy/Eye")->label, "plain");
    EXPECT_EQ(Find("E1")->GetTransform().Position(), (Vector3{1, 2, 3}));
    // Overridden lists and events replace the template's, as every other field does.
    ASSERT_EQ(Rec("E1")->targets.size(), 3u);
    // The template listed one target and the override lists three. Merging the two would have
    // given four, and the first entry would still be the Eye.
    EXPECT_EQ(Rec("E1")->targets[0].Get(), Find("E1"));
    EXPECT_EQ(Rec("E1")->targets[1].Get(), Find("E1/Eye"));
    EXPECT_EQ(Rec("E1")->targets[2].Get(), Find("Enemy"));
    // Both events are compared as one complete list, so whatever loading recorded has to go first.
    Trace().clear();
    // E1 calls Secret on itself, as its override says, and the untouched copy still calls Ping on
    // its Eye. An override that added to the template's bindings would put an extra "Eye.Ping"
    // between the two.
    Rec("E1")->done.Raise();
    Rec("Enemy")->done.Raise();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"E1.Secret", "Eye.Ping"}));
    // The fields checked here are overridden in neither copy, so both must show the template's
    // wiring, each within its own objects.
    for (std::string root : {"E1", "Enemy"}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(Rec(root)->target.Get(), Find(root + "/Eye"));
        EXPECT_EQ(Rec(root)->peer.Get(), Rec(root + "/Eye"));
        // The Eye's target is written as "." in the template, and the expected object is the root
        // of the copy, not the Eye. The dot stands for the root of the template in which the
        // reference is written.
        EXPECT_EQ(Rec(root + "/Eye")->target.Get(), Find(root));
    }
}

// The pose passed in is a world pose, though the copy hangs under a parent that is moved, turned
// and scaled. The parent's transform has to be undone when the local values are set.
TEST_F(ContentTemplateTest, InstantiateAtAWorldPoseUnderAParent) {
    ASSERT_TRUE(LoadScene({{"objects",
                            {{{"name", "Holder"},
                              {"position", {10, 0, 0}},
                              {"rotation", {0, 90, 0}},
                              {"scale", {2, 2, 2}}}}}}));
    Transform& holder = Find("Holder")->GetTransform();
    const Vector3 pos{1, 2, 3};
    const Quaternion rot = Quaternion::Euler(0, 45, 0);
    // Holder is scaled by 2 and turned about y only. If the position were taken as local, its
    // height of 2 would come out as 4, and the turn of 45 degrees would add up with the parent's
    // 90.
    Object& copy = Instantiate(*content->Template("Enemy"), pos, rot, &holder);
    // A second copy with the same pose and parent differs from the first only in identity, so the
    // comparison of targets below shows whether the two share an Eye.
    Object& second = Instantiate(*content->Template("Enemy"), pos, rot, &holder);

    EXPECT_EQ(copy.Parent(), Find("Holder"));
    // Position and rotation are compared approximately, because going through the parent's
    // rotation and scale and back leaves rounding errors.
    EXPECT_TRUE(Vector3::Approx(copy.GetTransform().Position(), pos));
    EXPECT_TRUE(Quaternion::Approx(copy.GetTransform().Rotation(), rot));
    auto* rec = copy.GetComponent<testing_support::Recorder>().Get();
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(Vector3::Approx(rec->positionAtCreate, pos)) << "OnCreate already sees the pose it was given";
    Transform* eye = copy.GetTransform().Find("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(rec->target.Get(), &eye->GetObject());
    EXPECT_NE(second.GetComponent<testing_support::Recorder>()->target.Get(), rec->target.Get());
    // The scene holds no Enemy of its own and the trace was emptied in the set-up, so the two
    // entries are one for each call: OnCreate ran once per copy.
    EXPECT_EQ(TraceWith("Enemy.OnCreate").size(), 2u);
}

// The first path starts inside the folder: its first ".." only undoes "scenes", and the second one
// leaves the content folder. The other path is absolute.
TEST_F(ContentTest, PathsOutsideTheContentFolderAreRefused) {
    for (std::string path : {"scenes/../../etc/passwd", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        try {
            content->ReadJson(path);
            // Reaching this line means the path was accepted, which has to be recorded as a
            // failure; otherwise the test would pass without having checked anything.
            ADD_FAILURE() << "read";
        } catch (const ContentError& e) {
            // The message must repeat the path as it was given, not in a shortened or resolved
            // form.
            EXPECT_EQ(std::string(e.what()), path + ": not a path inside the content folder");
        }
    }
}

// ---- project settings -------------------------------------------------------------------

struct BrokenSettings {
    const char* name;
    const char* text;
    // Holds the message without the file name. The test puts "settings/project.json: " in front,
    // the name it also hands to the parser.
    const char* error;
};
void PrintTo(const BrokenSettings& c, std::ostream* os) {
    *os << c.name;
}

// Has no engine fixture, because ParseSettings is called on the class and gets everything it needs
// as arguments.
class BrokenSettingsTest : public ::testing::TestWithParam<BrokenSettings> {};

TEST_P(BrokenSettingsTest, FailsWithTheExactError) {
    try {
        // The text is parsed here, not by the code under test, so each row must be valid JSON. A
        // slip in a row would throw nlohmann's own exception, which the handler below doesn't
        // catch, and the test would fail.
        Content::ParseSettings(json::parse(GetParam().text), "settings/project.json");
        ADD_FAILURE() << "parsed";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("settings/project.json: ") + GetParam().error);
    }
}

// Several rows would pass if a value were converted before being checked. 4294967297 cut to 32
// bits is 1, which satisfies "at least 1", and 1e39 as a float is infinity, which is positive.
// "8x" read up to its first non-digit would be the valid layer 8. Integers outside the range get
// the usual message with the number added, while the oversized timestep gets the plain one.
INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenSettingsTest,
    ::testing::Values(BrokenSettings{"NotAnObject", "[]", "expected an object"},
                      BrokenSettings{"UnknownKey", R"({"colour": 1})", R"(unknown setting "colour")"},
                      BrokenSettings{"NameNotAString", R"({"productName": 3})",
                                     R"("productName" must be a string)"},
                      BrokenSettings{"LayerOutOfRange", R"({"layers": {"32": "Far"}})",
                                     R"(layer "32" must be 0..31 with a name)"},
                      BrokenSettings{"LayerNotANumber", R"({"layers": {"8x": "Item"}})",
                                     R"(layer "8x" must be 0..31 with a name)"},
                      BrokenSettings{"LayerWithoutAName", R"({"layers": {"8": 8}})",
                                     R"(layer "8" must be 0..31 with a name)"},
                      BrokenSettings{"NavigationUnknownKey", R"({"navigation": {"cellsize": 0.2}})",
                                     R"(unknown navigation setting "cellsize")"},
                      BrokenSettings{"TagsNotAList", R"({"tags": "Player"})", R"("tags" must be a list)"},
                      BrokenSettings{"TagNotAString", R"({"tags": [1]})", "tags are strings"},
                      BrokenSettings{"OrderNotAnInteger", R"({"executionOrder": {"Recorder": 1.5}})",
                                     "execution order of Recorder must be an integer"},
                      BrokenSettings{"ScenesNotAList", R"({"scenes": "Boot"})",
                                     R"("scenes" must be a list of scene names)"},
                      BrokenSettings{"ScreenWithoutHeight", R"({"screen": {"width": 10}})",
                                     R"("screen" needs integer "width" and "height")"},
                      BrokenSettings{"ZeroTimestep", R"({"fixedTimestep": 0})",
                                     R"("fixedTimestep" must be a positive number)"},
                      BrokenSettings{"NoPhysicsSteps", R"({"maxPhysicsStepsPerFrame": 0})",
                                     R"("maxPhysicsStepsPerFrame" must be at least 1)"},
                      BrokenSettings{"NegativeLoadFrames", R"({"sceneLoadFrames": -1})",
                                     R"("sceneLoadFrames" must be 0 or more)"},
                      BrokenSettings{"PhysicsStepsBeyondTheIntRange", R"({"maxPhysicsStepsPerFrame": 4294967297})",
                                     R"("maxPhysicsStepsPerFrame" must be at least 1: 4294967297 is out of range)"},
                      BrokenSettings{"OrderBeyondTheIntRange", R"({"executionOrder": {"Recorder": 2147483648}})",
                                     "execution order of Recorder must be an integer: 2147483648 is out of range"},
                      BrokenSettings{"ScreenBeyondTheIntRange", R"({"screen": {"width": 4294967296, "height": 1}})",
                                     R"("screen" needs integer "width" and "height": 4294967296 is out of range)"},
                      BrokenSettings{"TimestepBeyondTheFloatRange", R"({"fixedTimestep": 1e39})",
                                     R"("fixedTimestep" must be a positive number)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the table above: one text sets many fields at once, and the checks cover both
// what was read and which built-in values remain beside it.
TEST(ContentSettingsTest, GoodSettingsAreRead) {
    ProjectSettings s = Content::ParseSettings(
        json::parse(R"({"layers": {"8": "Item"}, "tags": ["Player", "Enemy"], "scenes": ["Boot", "Menu"],
                        "executionOrder": {"Recorder": -5}, "fixedTimestep": 0.01, "sceneLoadFrames": 0})"),
        "settings/project.json");
    EXPECT_EQ(s.LayerIndex("Item"), 8);
    EXPECT_EQ(s.LayerIndex("Default"), 0) << "built-in layers stay";
    // The built-in lists hold only what the engine and the game use.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(s.layers[static_cast<size_t>(i)], "") << "layer " << i;
    // Built-in tags come first and new ones follow in file order. "Player" is in the file but also
    // built in, so of the two listed tags only "Enemy" lengthens the list.
    EXPECT_EQ(s.tags, (std::vector<std::string>{"Untagged", "MainCamera", "Player", "Enemy"}));
    EXPECT_TRUE(s.HasTag("Enemy"));
    EXPECT_EQ(std::count(s.tags.begin(), s.tags.end(), "Player"), 1) << "a built-in tag is not added twice";
    // Scenes are numbered from 0 in the order they are listed, so "Boot" is 0 and "Menu" is 1.
    EXPECT_EQ(s.SceneIndex("Menu"), 1);
    EXPECT_EQ(s.executionOrder.at("Recorder"), -5);
    // 0.01 has no exact binary form, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(s.fixedTimestep, 0.01f);
    // Zero is the smallest value accepted here; the table above has -1 refused.
    EXPECT_EQ(s.sceneLoadFrames, 0);
}

}  // namespace
