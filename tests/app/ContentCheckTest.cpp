/*
 * Tests the content check by writing small content folders to a temporary directory and comparing
 * the lines it returns with the exact text expected. The fixture's Check writes the scenes and a
 * project file listing them, then runs app::CheckContent; Lines joins the result, so that one
 * comparison covers wording, order and number of lines. Table-driven fixture tests take a new
 * directory for each case. Three small components, registered once for the suite, give the scenes
 * methods that are run by name. Two tests stand outside the fixture: one hands text straight to
 * the duplicate-key search, the other checks the bundled content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/ContentCheck.h"
#include "app/Runner.h"
#include "core/ChapterManager.h"
#include "core/ReviveManager.h"
#include "platform/TypeRegistry.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "ui/PopUpChapter.h"

namespace {

using testing_support::TempDir;
using testing_support::TestData;

// A chapter script, its hints and its respawn handlers, each with some of what content asks for.
class CheckedChapter : public game::ChapterManager {
public:
    static void Describe(engine::TypeBuilder<CheckedChapter>& t) {
        // The type has Step1 and Step2 and no more, so the cases that lead to Step3, Step4 and
        // Step5 ask for methods it lacks. Adding a step here would turn the Step3 case into a
        // valid scene.
        Steps(t, {&CheckedChapter::Step1, &CheckedChapter::Step2});
    }
    void Step1() {}
    void Step2() {}
};

class CheckHints : public game::PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<CheckHints>& t) {
        // Three outcomes hang on these two entries: Callback0 is accepted as a reward, Callback1
        // is found but refused because it takes an int, and Callback2 is not found at all.
        t.Method("Callback0", &CheckHints::Callback0).Method("Callback1", &CheckHints::Callback1);
    }
    void Callback0() {}
    void Callback1(int) {}
};

class CheckRevive : public game::ReviveManager {
public:
    // Handlers are matched to respawn points by number. A PointManager with two points needs
    // Revive0 and Revive1, so having just the first makes point 1 the one reported.
    static void Describe(engine::TypeBuilder<CheckRevive>& t) { t.Method("Revive0", &CheckRevive::Revive0); }
    void Revive0() {}
};

// A content folder on disk: the project settings name the scenes given.
class ContentCheckTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture. The names given here are the "type" values
    // the scenes use, and the second template argument ties each class to the game base whose
    // fields, such as "steps" or "callbacks", the scenes set.
    static void SetUpTestSuite() {
        app::RegisterAllTypes();
        auto& r = engine::Registry::Global();
        r.RegisterComponent<CheckedChapter, game::ChapterManager>("CheckedChapter");
        r.RegisterComponent<CheckHints, game::PopUpChapter>("CheckHints");
        r.RegisterComponent<CheckRevive, game::ReviveManager>("CheckRevive");
    }

    // Writes one file below the current directory, making its parent folders first because an
    // output stream does not create them. An existing file is replaced. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before a check reads it.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dir_->Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Writes every given scene and the project file, then checks the whole folder. Templates,
    // animators and assets a scene needs must be written before this call, since the check runs
    // inside it. Scene names go into the JSON without escaping, so they must hold no quotes or
    // backslashes.
    std::vector<std::string> Check(const std::map<std::string, std::string>& scenes) {
        std::string list;
        for (auto& [name, text] : scenes) {
            // The comma goes in front of every name but the first: scenes A and B give "A", "B"
            // with nothing trailing, and the map supplies them in sorted order.
            list += (list.empty() ? "\"" : ", \"") + name + "\"";
            Write("scenes/" + name + ".json", text);
        }
        // These are the layer and tag names a fixture scene may use; the tests for an unknown tag
        // or layer depend on "Nope" and "Nowhere" staying out of them. "Default" is accepted
        // without being listed, as the sound-content test shows.
        Write("settings/project.json", R"({"layers": {"8": "Item"}, "tags": ["Climb"], "scenes": [)" + list + "]}");
        return app::CheckContent(dir_->Path());
    }

    // Held by pointer so that a test can change folders between the cases of one table. In a
    // shared folder, a template written for one case would still be there for the next and add a
    // line about a template never used.
    std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
};

// Ends each line with a newline, so the expected text needs one too, and no problems give an empty
// string. Comparing one string also makes a failure print the complete list.
std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

TEST_F(ContentCheckTest, EachBrokenSceneGetsOneLineNamingFileObjectAndField) {
    struct Case {
        const char* what;
        const char* objects;  // the scene's root objects
        const char* line;
        const char* extraFile = nullptr;  // and a file they need
        const char* extraText = nullptr;
    };
    // The expected lines go from the outside in: file, object path, component, field, message. A
    // number beyond a double's range is the exception in its scene: it is named by its JSON path,
    // objects[1].components[0].size[1], not by object "B". The objects text is pasted into a list,
    // so a case with several root objects separates them with commas itself.
    const Case cases[] = {
        {"unknown type", R"({"name": "A", "components": [{"type": "Nope"}]})",
         R"(scenes/S.json: object "A": component Nope: unknown component type "Nope")"},
        {"unknown field", R"({"name": "A", "components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]})",
         R"(scenes/S.json: object "A": component BoxCollider: field "sise": unknown field "sise" on BoxCollider (did you mean "size"?))"},
        {"wrong field type", R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})",
         R"(scenes/S.json: object "A": component Text: field "fontSize": expected an integer, found a string)"},
        {"unknown enum name", R"({"name": "A", "components": [{"type": "Slider", "direction": "Sideways"}]})",
         R"(scenes/S.json: object "A": component Slider: field "direction": unknown enum value "Sideways")"},
        {"unknown object key", R"({"name": "A", "colour": [1, 0, 0]})",
         R"(scenes/S.json: object "A": unknown object key "colour")"},
        {"reference to nothing", R"({"name": "A", "components": [{"type": "Slider", "fillRect": "Gone"}]})",
         R"(scenes/S.json: object "A": component Slider: field "fillRect": no object at "Gone")"},
        {"binding to a missing method",
         R"({"name": "A", "components": [{"type": "Text"}, {"type": "Button", "onClick": [{"target": "A#Text", "method": "Shout"}]}]})",
         R"(scenes/S.json: object "A": component Button: field "onClick[0]": unknown method "Shout" on Text)"},
        {"binding with the wrong argument kind",
         R"({"name": "A", "components": [{"type": "Text"}, {"type": "Button", "onClick": [{"target": "A#Text", "method": "SetText", "arg": 3}]}]})",
         R"(scenes/S.json: object "A": component Button: field "onClick[0]": argument of SetText must be a string)"},
        {"a bound step the chapter lacks",
         R"({"name": "C", "components": [{"type": "CheckedChapter"}, {"type": "Button", "onClick": [{"target": "C#CheckedChapter", "method": "SetStep", "arg": 5}]}]})",
         R"(scenes/S.json: object "C": component Button: field "onClick[0]": SetStep runs "Step5" by name, which CheckedChapter does not have)"},
        {"a declared step the chapter lacks", R"({"name": "C", "components": [{"type": "CheckedChapter", "steps": 3}]})",
         R"(scenes/S.json: object "C": component CheckedChapter: field "steps": no method Step3 on CheckedChapter to run by name)"},
        {"a starting step beyond the declared ones", R"({"name": "C", "components": [{"type": "CheckedChapter", "step": 4}]})",
         R"(scenes/S.json: object "C": component CheckedChapter: field "step": no method Step4 on CheckedChapter to run by name)"},
        {"an offer's reward the hints lack",
         R"({"name": "C", "components": [{"type": "CheckHints", "callbacks": ["Callback0", "Callback2"]}]})",
         R"(scenes/S.json: object "C": component CheckHints: field "callbacks[1]": no method Callback2 on CheckHints to run by name)"},
        {"an offer's reward that takes an argument", R"({"name": "C", "components": [{"type": "CheckHints", "callback": "Callback1"}]})",
         R"(scenes/S.json: object "C": component CheckHints: field "callback": Callback1 on CheckHints takes an argument; a reward takes none)"},
        {"a respawn point without its handler",
         R"({"name": "P0"}, {"name": "P1"},
            {"name": "C", "components": [{"type": "PointManager", "respawnPoint": ["P0", "P1"]},
                                         {"type": "CheckRevive", "pointManager": "C#PointManager"}]})",
         R"(scenes/S.json: object "C": component CheckRevive: field "pointManager": no method Revive1 on CheckRevive for respawn point 1)"},
        {"a duplicate object key", R"({"name": "A", "active": true, "active": false})",
         R"(scenes/S.json: object "A": field "active": the key "active" is given twice; only the last would count)"},
        {"a duplicate field in a child's component",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "BoxCollider", "isTrigger": true, "isTrigger": false}]}]})",
         R"(scenes/S.json: object "A/B": component BoxCollider: field "isTrigger": the key "isTrigger" is given twice; only the last would count)"},
        {"a path two siblings could mean",
         R"({"name": "Spot", "children": [{"name": "Twin"}, {"name": "Twin"}]},
            {"name": "Points", "components": [{"type": "PointManager", "playerStartPoint": "Spot/Twin"}]})",
         R"(scenes/S.json: object "Points": component PointManager: field "playerStartPoint": "Spot/Twin" could mean any of 2 objects of that name)"},
        {"an override path two siblings could mean",
         R"({"name": "Box", "template": "Crate", "overrides": {"Lid#BoxCollider": {"isTrigger": true}}})",
         R"(scenes/S.json: object "Box": field "overrides.Lid#BoxCollider": "Lid" could mean any of 2 objects of that name)",
         "templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "BoxCollider"}]}, {"name": "Lid"}]})"},
        {"a copy of a broken template, and a reference after it",
         R"({"name": "X", "template": "Bad"}, {"name": "P", "components": [{"type": "PointManager", "playerStartPoint": "X"}]})",
         R"(templates/Bad.json: object "Bad": "components" must be a list)", "templates/Bad.json",
         R"({"name": "Bad", "components": 3})"},
        {"a number no double holds", R"({"name": "A"}, {"name": "B", "components": [{"type": "BoxCollider", "size": [1, -1e400, 1]}]})",
         R"(scenes/S.json: field "objects[1].components[0].size[1]": number -1e400 is beyond the range of a number)"},
        {"an animation event nothing on the object receives",
         R"({"name": "Door", "components": [{"type": "Animator", "controller": "Door"}]})",
         R"(scenes/S.json: object "Door": component Animator: field "controller": animation event Slam of state Shut has no receiver on the object)",
         "animators/Door.json", R"({"defaultState": "Shut", "states": [{"name": "Shut", "length": 1, "events": [{"time": 0.5, "method": "Slam"}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = std::make_unique<TempDir>();
        // The extra file has to be there before Check runs; cases without one leave the pointer
        // null.
        if (c.extraFile) Write(c.extraFile, c.extraText);
        const auto problems = Check({{"S", std::string(R"({"objects": [)") + c.objects + "]}"}});
        // The whole result is compared, so a second line fails the case as surely as a wrong one.
        // This matters for faults that could spread: the reference to a copy of the broken
        // template "Bad" must add no complaint of its own to the template's line.
        EXPECT_EQ(Lines(problems), std::string(c.line) + "\n");
    }
}

// Files that once crashed or stalled the check: each gets its lines and the check ends.
TEST_F(ContentCheckTest, FilesThatBrokeTheCheckGetTheirLines) {
    // Builds 10000 nested objects that each give "a" twice, the second time holding the next
    // level; the final 1 and the 10000 braces close them. The nesting passes the limit of 256 many
    // times over, and the one line expected is about depth, with none for the repeated keys.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += R"({"a": 1, "a": )";
    deep += "1" + std::string(10000, '}');
    struct Case {
        const char* what;
        // Owning strings, because the first case is put together at run time: a plain pointer into
        // that temporary would dangle once the table is built.
        std::string scene;
        std::string lines;
        const char* templateText = nullptr;  // templates/Rig.json, which the scene copies
    };
    const Case cases[] = {
        {"a key repeated at every level, nested far past the limit", R"({"objects": [], "deep": )" + deep + "}",
         "scenes/S.json: objects and lists nest deeper than 256 levels\n"},
        // The refused children must not free the button its binding is queued for.
        {"a bound button whose children are no list",
         R"({"objects": [{"name": "Root", "components": [{"type": "Text"}], "children": [{"name": "B",
              "components": [{"type": "Button", "onClick": [{"target": "Root#Text", "method": "SetText", "arg": "x"}]}],
              "children": {"name": "Label"}}]}]})",
         "scenes/S.json: object \"Root/B\": \"children\" must be a list\n"},
        {"a template's object with a reference and children that are a number",
         R"({"objects": [{"name": "R", "template": "Rig"}]})",
         "templates/Rig.json: object \"Rig/P\": \"children\" must be a list\n",
         R"({"name": "Rig", "children": [{"name": "Game"},
              {"name": "P", "components": [{"type": "PlayerItem", "handTransforms": "Game"}], "children": 5}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = std::make_unique<TempDir>();
        if (c.templateText) Write("templates/Rig.json", c.templateText);
        // Unlike the table of broken scenes, a case here holds the complete scene text, and its
        // expected lines carry their own newlines.
        EXPECT_EQ(Lines(Check({{"S", c.scene}})), c.lines);
    }
    // A file that repeats keys everywhere names the first few and counts the rest.
    dir_ = std::make_unique<TempDir>();
    std::string many = R"({"objects": [)";
    // Makes objects A0 to A29, each giving "active" twice, which comes to 30 repeated keys in one
    // file.
    for (int i = 0; i < 30; ++i)
        many += std::string(i ? ", " : "") + R"({"name": "A)" + std::to_string(i) + R"(", "active": true, "active": true})";
    const auto problems = Check({{"S", many + "]}"}});
    // Of the 30 repeats, 20 get a line each and the other 10 share a closing one: 20 + 1 = 21. The
    // assertion leaves the test on any other count, so back() is not reached with an empty list.
    ASSERT_EQ(problems.size(), 21u) << Lines(problems);
    EXPECT_EQ(problems.back(), "scenes/S.json: 10 more keys are given twice; only the last of each would count");
}

// A name that nothing registered carries is a problem with the nearest names that would have
// been taken; a name near none of them gets no guess.
TEST_F(ContentCheckTest, AnUnknownNameGetsTheNearestRegisteredOnes) {
    struct Case {
        const char* what;
        const char* objects;
        // Pasted in as the value of "executionOrder" in the project file; "{}" gives no order, for
        // the cases whose mistake is in the scene.
        const char* executionOrder;
        const char* line;
    };
    // The first four names each lack one letter (BoxColider, SetTxt, Spot/Twn, GameManger) and
    // must bring up the right one. Qwxzvv resembles nothing registered, so its line must end
    // without a suggestion. The last two mistakes are in the settings, so their lines name
    // settings/project.json and a field path, with no object.
    const Case cases[] = {
        {"a type", R"({"name": "A", "components": [{"type": "BoxColider"}]})", "{}",
         R"(scenes/S.json: object "A": component BoxColider: unknown component type "BoxColider" (did you mean "BoxCollider"?))"},
        {"a method", R"({"name": "A", "components": [{"type": "Text"}, {"type": "Button", "onClick": [{"target": "A#Text", "method": "SetTxt"}]}]})",
         "{}", R"(scenes/S.json: object "A": component Button: field "onClick[0]": unknown method "SetTxt" on Text (did you mean "SetText"?))"},
        {"a path", R"({"name": "Spot", "children": [{"name": "Twin"}]},
                      {"name": "Points", "components": [{"type": "PointManager", "playerStartPoint": "Spot/Twn"}]})",
         "{}", R"(scenes/S.json: object "Points": component PointManager: field "playerStartPoint": no object at "Spot/Twn" (did you mean "Spot/Twin"?))"},
        {"a type in the execution order", R"({"name": "A"})", R"({"GameManger": -100})",
         R"(settings/project.json: field "executionOrder.GameManger": no component type "GameManger" is registered (did you mean "GameManager"?))"},
        {"a name near nothing", R"({"name": "A"})", R"({"Qwxzvv": 5})",
         R"(settings/project.json: field "executionOrder.Qwxzvv": no component type "Qwxzvv" is registered)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_ = std::make_unique<TempDir>();
        // Both files are written directly, since the project file that Check produces has no
        // execution order. This one declares no tags, so a case added here cannot use "Climb" as
        // the other tests can.
        Write("scenes/S.json", std::string(R"({"objects": [)") + c.objects + "]}");
        Write("settings/project.json", std::string(R"({"layers": {"8": "Item"}, "scenes": ["S"], "executionOrder": )") +
                                           c.executionOrder + "}");
        EXPECT_EQ(Lines(app::CheckContent(dir_->Path())), std::string(c.line) + "\n");
    }
}

// One file with a problem in each of several places: every one is reported, not only the first,
// and a broken template's own lines name the template file.
TEST_F(ContentCheckTest, EveryProblemOfAFileIsReported) {
    // The size is a bare 2 where three numbers are wanted. The fault belongs to the template, so
    // the expected line names Crate.json and not the scene.
    Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider", "size": 2}]})");
    // Only the outermost of two unused templates is reported: the inner one is used by it.
    Write("templates/Lonely.json", R"({"name": "Lonely", "children": [{"name": "In", "template": "Inner"}]})");
    Write("templates/Inner.json", R"({"name": "Inner"})");
    const auto problems = Check({{"S", TestData("content-check/scenes/EveryProblem.json")}});
    // Order counts as well: the scene's lines come first, then the templates'. Two objects are
    // called "B", so a line for object "B" may concern either of them, and a reference to plain
    // "B" is itself reported as ambiguous. A change in the order of the checks fails this
    // comparison even when every problem is still found.
    EXPECT_EQ(Lines(problems),
              "scenes/S.json: object \"A\": component Text: field \"fontSize\": expected an integer, found a number\n"
              "scenes/S.json: object \"A\": component Text: field \"text\": expected a string, found an integer\n"
              "scenes/S.json: object \"B\": field \"tag\": unknown tag \"Nope\"\n"
              "scenes/S.json: object \"B\": component Slider: field \"handleRect\": \"B\" could mean any of 2 objects of that name\n"
              "scenes/S.json: object \"B\": component Slider: field \"handleRect\": no object at \"B/Knob\"\n"
              "scenes/S.json: object \"Points\": component PointManager: field \"droneStartPoint\": \"B\" could mean any of 2 objects of that name\n"
              "templates/Crate.json: object \"Crate\": component BoxCollider: field \"size\": expected an array of 3 numbers\n"
              "templates/Lonely.json: template never used by a scene, template or asset\n");
}

TEST_F(ContentCheckTest, SoundContentHasNoProblems) {
    Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})");
    // The asset names one built-in layer and one from the project file that Check writes, so both
    // ways of knowing a layer are covered. It must be written first, because Check runs the
    // content check at once.
    Write("assets/Layers.json", R"({"type": "LayerData", "Ground": ["Default", "Item"]})");
    const auto problems = Check({{"S", TestData("content-check/scenes/SoundContent.json")}});
    EXPECT_EQ(Lines(problems), "");
}

TEST_F(ContentCheckTest, TheExitCodeSaysWhetherAnythingIsWrong) {
    // Check is called here for the files it leaves behind; its result is dropped, and
    // RunContentCheck then reads the same folder.
    Check({{"S", R"({"objects": [{"name": "A"}]})"}});
    std::ostringstream good;
    EXPECT_EQ(app::RunContentCheck(dir_->Path(), good), 0) << good.str();
    // Replaces the same scene file with one that uses an undeclared layer. The project file still
    // lists S alone, so the layer is all that separates the code 1 from the earlier 0.
    Check({{"S", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})"}});
    std::ostringstream bad;
    EXPECT_EQ(app::RunContentCheck(dir_->Path(), bad), 1);
    // Searched for, not compared whole, so other text the command prints does not matter. The
    // newline at the end makes sure the message stops there.
    EXPECT_NE(bad.str().find("scenes/S.json: object \"A\": field \"layer\": unknown layer \"Nowhere\"\n"), std::string::npos)
        << bad.str();
}

// Duplicates are named by where they sit in each kind of file.
TEST(ContentCheckDuplicateKeys, NameTheObjectPathInTreesAndTheFieldPathElsewhere) {
    struct Case {
        const char* file;
        const char* text;
        // Null means that the text has no repeated key and the result must be empty.
        const char* line;
    };
    // Scenes and templates are named by object path, the other kinds by field path, where
    // states[1] is the second state because lists count from 0. An object without a name goes by
    // its template, hence "Crate" in the scene that overrides its lid. Fine.json has two objects
    // called "A", which is no repeat: the keys sit in separate objects.
    const Case cases[] = {
        {"templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid", "scale": [1, 1, 1], "scale": [2, 2, 2]}]})",
         R"(templates/Crate.json: object "Crate/Lid": field "scale": the key "scale" is given twice; only the last would count)"},
        {"scenes/S.json", R"({"objects": [{"template": "Crate", "overrides": {"Lid#BoxCollider": {"size": [1, 1, 1], "size": [2, 2, 2]}}}]})",
         R"(scenes/S.json: object "Crate": field "overrides.Lid#BoxCollider.size": the key "size" is given twice; only the last would count)"},
        {"assets/Layers.json", R"({"type": "LayerData", "Ground": ["Default"], "Ground": ["Item"]})",
         R"(assets/Layers.json: field "Ground": the key "Ground" is given twice; only the last would count)"},
        {"animators/Door.json", R"({"states": [{"name": "Open"}, {"name": "Shut", "loop": true, "loop": false}]})",
         R"(animators/Door.json: field "states[1].loop": the key "loop" is given twice; only the last would count)"},
        {"scenes/Fine.json", R"({"objects": [{"name": "A"}, {"name": "A"}]})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The search works on the text it is given, so nothing is written to disk; the file name
        // goes in only as an argument and comes back at the head of the line.
        EXPECT_EQ(Lines(app::FindDuplicateKeys(c.text, c.file)), c.line ? std::string(c.line) + "\n" : "");
    }
}

// The bundled content, with a scene of nothing but the chapter rig that its chapters will copy and
// the tests' scenes on the rig: a bare chapter, and the player suites' world (laid under it: the
// settings and every other file are the bundled ones).
TEST(ContentCheckBundled, TheBundledContentAndItsRigHaveNoProblems) {
    // A plain TEST does not run the fixture's suite set-up, so the types are registered here too;
    // without this the test would depend on the fixture's tests having run before it in the same
    // process.
    app::RegisterAllTypes();
    // Two folders are passed here and checked as one body of content. An empty result is expected,
    // so a mistake in a bundled file fails this test and prints the line that names it.
    const auto problems = app::CheckContent({std::filesystem::path(GAME_TEST_DATA) / "rigcheck", GAME_CONTENT_DIR});
    EXPECT_EQ(Lines(problems), "");
}

}  // namespace
