// Templates inside templates, references and overrides that reach into copies, and the faults
// the shared JSON reader refuses (cycles, runaway nesting, numbers no double holds, comments).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"
#include "support/TestData.h"

using namespace engine;
using namespace testing_support;

namespace {

// The fixture loads no scene itself. Each test picks its own and reads the outcome back through
// object paths such as "R/Head/Lens", where the first part is the name a scene gave its copy of a
// template.
class CompositionTest : public EngineFixture {
protected:
    // The test component types are registered before the base set-up runs, and the template texts
    // go in after it, through the content object the base class provides. A test that loads a
    // scene can therefore name both the Recorder type and the three templates.
    void SetUp() override {
        RegisterTestComponents();
        EngineFixture::SetUp();
        // Rig holds a Head copy and a Body; Head holds an Eye copy and points into it.
        content->AddFileText("templates/Eye.json", TestData("composition/templates/Eye.json"));
        content->AddFileText("templates/Head.json", TestData("composition/templates/Head.json"));
        content->AddFileText("templates/Rig.json", TestData("composition/templates/Rig.json"));
        // The trace is shared by everything that records into it, so it is emptied last, and a
        // test that compares it starts from nothing left by an earlier one.
        Trace().clear();
    }

    // The bare pointer is null when the path or the component is missing, which is why tests
    // assert on it before they follow it where the object's existence is itself in question.
    Recorder* Rec(const std::string& path) { return FindComponent<Recorder>(path); }

    // The loader's message for the scene "Broken", or "" when it loaded.
    std::string LoadError(const std::string& text) {
        // Every call uses the same path, so a test that loads several broken scenes in a row
        // relies on the newest text taking the place of the one before.
        content->AddFileText("scenes/Broken.json", text);
        if (Engine().Scenes().LoadNow("Broken")) return "";
        const std::string prefix = "Scene 'Broken' couldn't be loaded: ";
        // A load that fails without logging its error returns this text, so it can't be mistaken
        // for the "" of a load that succeeded.
        std::string last = "(no message)";
        // The loop doesn't stop at the first match. The log isn't cleared between calls, so it
        // still holds the messages of earlier scenes, and the last one is the message that belongs
        // to this load.
        for (auto& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.rfind(prefix, 0) == 0) last = line.text.substr(prefix.size());
        return last;
    }
};

// The scene holds two copies of the same nesting, R and S, and both must meet the same
// expectations. A reference that leaked from one copy into the other would hold for one root and
// fail for the other.
TEST_F(CompositionTest, NestedCopiesResolveInsideThemselvesAndFromTheScene) {
    ASSERT_TRUE(LoadScene(TestJson("composition/scenes/NestedCopies.json"))) << log.Dump();
    for (std::string root : {"R", "S"}) {
        SCOPED_TRACE(root);
        Recorder* lens = Rec(root + "/Head/Lens");
        ASSERT_NE(lens, nullptr);
        EXPECT_EQ(lens->label, "lens") << "the outer template's override of its inner copy";
        EXPECT_EQ(lens->target.Get(), Find(root + "/Head/Lens")) << "the inner copy's own \".\"";
        EXPECT_EQ(lens->anchor.Get(), &Find(root + "/Head")->GetTransform()) << "an override resolves in its template";
        EXPECT_EQ(Rec(root + "/Head")->peer.Get(), lens);
        EXPECT_EQ(Rec(root + "/Body")->peer.Get(), lens) << "a path through a copy inside the template";
        EXPECT_EQ(Rec(root + "/Body")->target.Get(), Find(root + "/Head/Lens"));
    }
    // Other stands outside both copies and reaches into each by its full scene path. Its targets
    // name S first and R second, so resolving every path in the first copy found would fail here.
    EXPECT_EQ(Rec("Other")->peer.Get(), Rec("R/Head/Lens"));
    ASSERT_EQ(Rec("Other")->targets.size(), 2u);
    EXPECT_EQ(Rec("Other")->targets[0].Get(), Find("S/Head/Lens"));
    EXPECT_EQ(Rec("Other")->targets[1].Get(), Find("R/Body"));
}

// A scene's override of an object deep in a nested copy replaces fields, lists and events as it
// would on the copy's root.
TEST_F(CompositionTest, SceneOverridesReachObjectsInsideNestedCopies) {
    // Only the copy R is overridden, which leaves S as the control: it must still show what the
    // templates say after R has been changed.
    ASSERT_TRUE(LoadScene(TestJson("composition/scenes/OverridesInsideNestedCopies.json"))) << log.Dump();
    Recorder& lens = *Rec("R/Head/Lens");
    EXPECT_EQ(lens.number, 7);
    EXPECT_EQ(lens.label, "lens") << "fields the scene leaves alone keep the templates' values";
    ASSERT_EQ(lens.targets.size(), 2u);
    EXPECT_EQ(lens.targets[0].Get(), Find("R/Body"));
    EXPECT_EQ(lens.targets[1].Get(), Find("Other"));
    EXPECT_EQ(Rec("R/Body")->peer.Get(), Rec("Other"));
    // Loading may already have written to the trace, and the comparison below is for the complete
    // list, so it is emptied just before the events are raised.
    Trace().clear();
    // The scene gave R's lens a binding to Other, while S's lens keeps the template's binding to
    // itself. Exactly two entries are expected: had the scene's binding been added to the
    // template's instead of replacing it, R's lens would add a "Lens.Ping" of its own.
    lens.done.Raise();
    Rec("S/Head/Lens")->done.Raise();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Other.Ping", "Lens.Ping"}));
    EXPECT_EQ(Rec("S/Head/Lens")->number, 0) << "the other copy is untouched";
    ASSERT_EQ(Rec("S/Head/Lens")->targets.size(), 1u);
}

// "Path#" names the nested object itself: the scene moves it and hangs its own objects under it,
// whose references resolve from the scene root.
TEST_F(CompositionTest, SceneOverridesPoseNestedObjectsAndAddChildrenUnderThem) {
    ASSERT_TRUE(LoadScene(TestJson("composition/scenes/PosesAndChildrenInsideNestedCopies.json"))) << log.Dump();
    Transform& lens = Find("R/Head/Lens")->GetTransform();
    EXPECT_EQ(lens.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(lens.LocalScale(), (Vector3{2, 2, 2}));
    // The angle is compared with a tolerance of a thousandth, since a rotation need not come back
    // bit for bit, while the small whole numbers of position and scale are compared exactly.
    EXPECT_NEAR(lens.LocalEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(lens.GetObject().ActiveSelf());
    EXPECT_EQ(Rec("R/Head/Lens")->label, "lens") << "the object's components keep their fields";
    EXPECT_EQ(Find("R")->GetTransform().LocalPosition(), (Vector3{5, 0, 0})) << "\"#\" is the copy's root";

    // Cap exists only because the scene's override lists it as a child. Its references name R/Body
    // and Other, neither of which lies below Cap, so they resolve only if the search starts at the
    // scene root.
    Recorder* cap = Rec("R/Head/Lens/Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->target.Get(), Find("R/Body"));
    EXPECT_EQ(cap->peer.Get(), Rec("Other"));
    EXPECT_EQ(Rec("Other")->target.Get(), &cap->GetObject()) << "the scene names an added child by its path";
    EXPECT_EQ(Rec("R/Head/Lens/Strap")->target.Get(), Find("R/Head/Lens/Strap")) << "an added copy resolves inside itself";

    Transform& other = Find("S/Head/Lens")->GetTransform();
    EXPECT_EQ(other.LocalPosition(), (Vector3{0, 0, 0})) << "the other copy is untouched";
    EXPECT_TRUE(other.GetObject().ActiveSelf());
    // The search starts at S's own lens, so null shows that the added child went to one copy and
    // not into the shared template.
    EXPECT_EQ(other.Find("Cap"), nullptr);
}

TEST_F(CompositionTest, InstantiateCopiesNestedTemplates) {
    // The scene is empty, so whatever the lookups below find can only have come from the copy made
    // at run time.
    ASSERT_TRUE(LoadScene({{"objects", nlohmann::json::array()}}));
    Object& copy = Instantiate(*content->Template("Rig"));
    Transform* lens = copy.GetTransform().Find("Head/Lens");
    ASSERT_NE(lens, nullptr);
    // Both sides are looked up from the copy's own transform, and the pointers are compared. The
    // peer of Body has to be the very Recorder in this copy, found through the nested Head, not
    // just one that looks like it.
    EXPECT_EQ(copy.GetTransform().Find("Body")->GetObject().GetComponent<Recorder>()->peer.Get(),
              lens->GetObject().GetComponent<Recorder>().Get());
}

TEST_F(CompositionTest, BrokenCompositionsNameTheirPlace) {
    // Loop names itself, while Ping and Pong name each other. For a scene that copies Ping, the
    // chain grows to Ping, then Pong, and closes at Pong's child Q, so the error carries Pong's
    // file and the path "Pong/Q", not the scene's.
    content->AddFileText("templates/Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "template": "Loop"}]})");
    content->AddFileText("templates/Ping.json", R"({"name": "Ping", "children": [{"name": "P", "template": "Pong"}]})");
    content->AddFileText("templates/Pong.json", R"({"name": "Pong", "children": [{"name": "Q", "template": "Ping"}]})");
    // 1e400 is well-formed JSON but lies above the largest double, about 1.8e308. The text is only
    // registered here; the refusal is expected once a scene asks for the template.
    content->AddFileText("templates/Huge.json", R"({"name": "Huge", "components": [{"type": "Recorder", "speed": 1e400}]})");
    content->AddFileText("templates/Commented.json", "// a lone copy\n{\"name\": \"C\" /* the root */}");
    struct Case {
        const char* name;
        std::string scene;
        std::string error;  // "" when the scene loads; a trailing '*' means "starts with"
    };
    // Two forms of place appear below. A fault in a template's composition is reported with the
    // template's own file and object path, while a template whose JSON can't be read is reported
    // behind the place in the scene that asked for it.
    const Case cases[] = {
        {"a template that copies itself", R"({"objects": [{"name": "A", "template": "Loop"}]})",
         R"(templates/Loop.json: object "Loop/Again": field "template": template "Loop" copies itself: Loop -> Loop)"},
        {"a cycle through another template", R"({"objects": [{"name": "A", "template": "Ping"}]})",
         R"(templates/Pong.json: object "Pong/Q": field "template": template "Ping" copies itself: Ping -> Pong -> Ping)"},
        {"the same template twice side by side is no cycle",
         R"({"objects": [{"name": "A", "children": [{"name": "L", "template": "Eye"}, {"name": "M", "template": "Eye"}]}]})",
         ""},
        {"an override of a child the copy lacks",
         R"({"objects": [{"name": "R", "template": "Rig", "overrides": {"Head/Nose#Recorder": {"number": 1}}}]})",
         R"(scenes/Broken.json: object "R": field "overrides.Head/Nose#Recorder": no child "Head/Nose" in the template copy)"},
        {"an object override of a child the copy lacks",
         R"({"objects": [{"name": "R", "template": "Rig", "overrides": {"Head/Nose#": {"active": false}}}]})",
         R"(scenes/Broken.json: object "R": field "overrides.Head/Nose#": no child "Head/Nose" in the template copy)"},
        {"an object override of a field it cannot set",
         R"({"objects": [{"name": "R", "template": "Rig", "overrides": {"Head#": {"name": "Face"}}}]})",
         R"(scenes/Broken.json: object "R": field "overrides.Head#": unknown field "name": an object override sets position, rotation, scale, active and children)"},
        {"an object override with a wrong pose",
         R"({"objects": [{"name": "R", "template": "Rig", "overrides": {"Head#": {"position": "up"}}}]})",
         R"(scenes/Broken.json: object "R": field "overrides.Head#.position": *)"},
        {"an added child whose reference misses",
         R"({"objects": [{"name": "R", "template": "Rig", "overrides": {"Head/Lens#": {"children": [
             {"name": "Cap", "components": [{"type": "Recorder", "target": "R/Nowhere"}]}]}}}]})",
         R"(scenes/Broken.json: object "R/Head/Lens/Cap": component Recorder: field "target": no object at "R/Nowhere")"},
        {"a reference into a copy that misses",
         R"({"objects": [{"name": "R", "template": "Rig"}, {"name": "O", "components": [{"type": "Recorder", "target": "R/Head/Nose"}]}]})",
         R"(scenes/Broken.json: object "O": component Recorder: field "target": no object at "R/Head/Nose")"},
        {"a number no double holds", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e400}]}]})",
         R"(scenes/Broken.json: field "objects[0].components[0].speed": number 1e400 is beyond the range of a number)"},
        {"a template with a number no double holds", R"({"objects": [{"name": "A", "template": "Huge"}]})",
         R"(scenes/Broken.json: object "A": field "template": templates/Huge.json: field "components[0].speed": number 1e400 is beyond the range of a number)"},
        {"nesting past the limit", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": )" +
                                       std::string(5000, '[') + std::string(5000, ']') + "}]}]}",
         "scenes/Broken.json: objects and lists nest deeper than 256 levels"},
        {"comments of both kinds",
         "// the whole scene\n{\"objects\": [ /* one copy */ {\"name\": \"A\", \"template\": \"Commented\"},\n"
         "  {\"name\": \"B\" // trailing\n  }]}",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = LoadError(c.scene);
        // The emptiness test has to come first, because back() on an empty string is undefined.
        // With a trailing '*', both texts are cut to the length before the star, so the rest of
        // the message is free to vary.
        if (!c.error.empty() && c.error.back() == '*')
            EXPECT_EQ(error.substr(0, c.error.size() - 1), c.error.substr(0, c.error.size() - 1)) << error;
        else
            EXPECT_EQ(error, c.error);
    }
}

// The limit counts objects and lists together, the file's outermost value being level 1.
TEST(ContentJsonTest, NestingUpToTheLimitIsRead) {
    struct Case {
        int levels;
        bool read;
    };
    // The two cases sit on either side of the limit: 256 levels must be read and 257 refused.
    for (const Case c : {Case{kContentNestingLimit, true}, Case{kContentNestingLimit + 1, false}}) {
        SCOPED_TRACE(c.levels);
        std::string text;
        // Even levels open an object and odd ones a list, counted from 0. Two levels give {"k":
        // []}, and three give {"k": [{"k": 0}]}.
        for (int i = 0; i < c.levels; ++i) text += i % 2 ? "[" : "{\"k\": ";
        if (c.levels % 2) text += "0";  // the innermost is an object: give its key a value
        // Brackets close from the innermost outwards, so the index runs backwards to pair each
        // with its opener.
        for (int i = c.levels - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
        bool read = true;
        try {
            ParseContentJson(text, "deep.json");
        } catch (const ContentError& e) {
            read = false;
            // The number is spelled out in the message, so a change to kContentNestingLimit needs
            // a change here as well.
            EXPECT_EQ(std::string(e.what()), "deep.json: objects and lists nest deeper than 256 levels");
        }
        EXPECT_EQ(read, c.read);
    }
}

}  // namespace
