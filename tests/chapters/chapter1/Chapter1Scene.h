/*
 * Builds a chapter 1 scene as JSON in memory, loads it and records what the interface shows while
 * frames are stepped. SetUp prepares types, settings and content files; LoadChapter then takes the
 * shared player scene, passes it through AddInterface and AddChapter, applies the test's own edit,
 * loads the result and fills the component pointers. Run steps one frame at a time and calls Note,
 * which fills the records that Heard, TimesHeard and ObjectiveShown read. Objects refer to each
 * other by strings such as "Canvas/Hint#PopUp", a path and a component type, so renaming or moving
 * a node means changing each string that names it.
 */
#pragma once
// A small chapter 1 around the player: the chapter script with its registry, hints and respawns,
// the tutorial with its prompts, the poses and check points, two batteries and a hidden group,
// two drone switches, the creature on its waypoints, the ending's character and cut-scene, and
// the full interface with banners, the hint pop-up, the drone overlay, rate and complete screens.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/types/ChapterTypes.h"
#include "chapters/chapter1/Chapter1.h"
#include "chapters/chapter1/ObjectChapter1.h"
#include "chapters/chapter1/PopUpChapter1.h"
#include "chapters/chapter1/ReviveChapter1.h"
#include "chapters/chapter1/Tutorial.h"
#include "characters/BrakkaControl.h"
#include "platform/Time.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/localization/LocalizationTypes.h"
#include "app/types/ServiceTypes.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/PopUp.h"
#include "ui/UIManager.h"
#include "support/AudioRig.h"
#include "tests/characters/CharacterScene.h"

namespace chapter1_test {

using nlohmann::json;
using player_test::Named;
using player_test::Vec;

// The defaults are json::array() because a default json is null, and callers index or append to
// these lists. In the brace lists passed here, a list made up wholly of pairs that begin with a
// string becomes an object; one more pair of braces around it makes an array holding that object.
inline json Node(const std::string& name, json components = json::array(), json children = json::array(),
                 bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
// Returns a reference into the list, so edits land in the scene itself. Adding to the same list
// may move its elements and leave the reference dangling. A missing name throws while the scene is
// being built, which is easier to trace than a null later on.
inline json& Child(json& list, const std::string& name) {
    for (json& o : list)
        if (o["name"] == name) return o;
    throw std::out_of_range("no object " + name);
}
// RectTransform goes after whatever is in `more`, so the components passed in keep their indexes.
inline json Rect(const std::string& name, bool active = true, json more = json::array()) {
    more.push_back({{"type", "RectTransform"}});
    return Node(name, more, json::array(), active);
}

// Every key the chapter shows, so that each line and objective has a text and a voice.
inline const std::vector<std::string>& LineKeys() {
    // SetUp uses this one list for both the voice sounds and the CC text table, so a key added
    // here gets both and a key left out has neither.
    static const std::vector<std::string> keys = {
        "CC100", "CC101", "CC102", "CC103", "CC104", "CC105", "CC106", "CC107", "CC108", "CC109", "CC110",
        "CC111", "CC112", "CC113", "CC114", "CC115", "CC116", "CC117", "CC118", "CC119", "CC120", "CC121"};
    return keys;
}

// Poses: where the reveal flies the camera, the lamp the player turns to, the ending's camera.
inline const engine::Vector3 kRevealPose{4, 3, 6};
// AddChapter uses the three poses as T0, T1 and T2, in this order, and lists them as playerTarget
// 0 to 2.
inline const engine::Vector3 kLampPoint{-10, 1, 0};
inline const engine::Vector3 kEndingPose{0, 4, -6};
// Element i becomes the object "Ri" and entry i of respawnPoint. The three also face different
// ways, 90, 180 and 270, so a test can tell by rotation as well as position which one was used.
inline const engine::Vector3 kRespawn[] = {{2, 0.1f, 2}, {-3, 0.1f, 4}, {6, 0.1f, -4}};
// Behind the player's start, out of the crosshair's sight; kRemoteInSight is ahead, within reach.
inline const engine::Vector3 kRemotePosition{0, 2.5f, -8};
inline const engine::Vector3 kRemoteInSight{0, 2.5f, 8};

// SetUp loads no chapter: a test has to call LoadChapter before it uses the helpers or pointers
// below, and may call it again to start over with a fresh scene and empty records.
class Chapter1Scene : public characters_test::CharacterScene {
protected:
    void SetUp() override {
        engine::RegisterLocalizationTypes();
        game::RegisterServiceTypes();
        game::RegisterGameTypes();
        CharacterScene::SetUp();
        // Appended to the list the base fixture set up, so its own scene names stay. Chapter2 is
        // there because the end of chapter 1 leads to it.
        settings.scenes.insert(settings.scenes.end(), {"Chapter1", "Chapter2"});
        // The chapter takes control away after the player's own start-up has given it.
        settings.executionOrder["Chapter1"] = 10;
        Restart();
        content->AddFile("assets/Layers.json",
                         {{"type", "LayerData"}, {"Ground", {"Ground"}}, {"Crosshair", {"Item", "Ground"}}});
        content->AddFile("animators/Body.json", BodyJson());
        content->AddFile("animators/Fader.json", player_test::FaderJson());
        content->AddFile("animators/Creature.json", CreatureJson());
        // Declares the trigger but no transition, so there is a parameter to set while the drone's
        // animator has no other state to go to.
        content->AddFile("animators/Drone.json", {{"parameters", {{{"name", "isActive"}, {"type", "trigger"}}}},
                                                  {"defaultState", "Parked"},
                                                  {"states", {{{"name", "Parked"}}}}});
        testing_support::AddAudioContent(
            *content, {"click", "popupnotice", "pickup", "attachstone", "suitup", "unlock", "killplayer", "scream", "breakglass",
             "lightturnon"},
            LineKeys());
        // The Glass object names this template in its BrokenGlassGO list.
        content->AddFile("templates/Shards.json", {{"name", "Shards"}, {"children", {{{"name", "Shard"}}}}});
        // Has no objects and so no UIManager, which is the case Note checks for first.
        content->AddFile("scenes/Chapter2.json", {{"objects", json::array()}});
        content->AddFile("localization/locales.json", {{"locales", {"en"}}, {"default", "en"}});
        // Each text contains its key, "CC104" becoming "line CC104", so a text on screen shows
        // which line it came from.
        json lines = json::object();
        for (const std::string& k : LineKeys()) lines[k] = "line " + k;
        content->AddFile("localization/en/CC.json", lines);
        content->AddFile("localization/en/OC.json", {{"OC100", "Find the batteries"}, {"OC101", "Find the stones"},
                                                     {"OC102", "Get out"}});
        content->AddFile("localization/en/H.json", {{"H0", "hint"}});
        content->AddFile("localization/en/CB.json", {{"CB0", "Show me"}});
        engine::Prefs::SetInt(game::Constant::isSound, 1);
        engine::Prefs::SetInt(game::Constant::isMusic, 1);
    }
    void TearDown() override {
        // The time scale is global and an open hint offer stops time, so a test that ends with one
        // open would otherwise leave the next test frozen.
        engine::Time::SetTimeScale(1);
        CharacterScene::TearDown();
    }

    // Works on a copy of the shared body animator. The added state comes without a transition
    // leading to it.
    static json BodyJson() {
        json body = player_test::BodyAnimatorJson();
        body["states"].push_back({{"name", "Climb"}});
        return body;
    }
    // Used by both Brakka and Scourella. IsAction is the one parameter a transition reads, taking
    // Idle to Action, and no transition leads back. Forward, IsAttack and ActionType are declared
    // so that they can be set, but change no state.
    static json CreatureJson() {
        return {{"parameters",
                 {{{"name", "Forward"}, {"type", "float"}},
                  {{"name", "IsAttack"}, {"type", "trigger"}},
                  {{"name", "ActionType"}, {"type", "int"}},
                  {{"name", "IsAction"}, {"type", "trigger"}}}},
                {"defaultState", "Idle"},
                {"states", {{{"name", "Idle"}, {"loop", true}}, {{"name", "Action"}}}},
                {"transitions",
                 {{{"from", "Idle"}, {"to", "Action"}, {"conditions", {{{"parameter", "IsAction"}, {"mode", "trigger"}}}}}}}};
    }

    static void AddInterface(json& scene) {
        // Relies on the interface script being the second component of Canvas in the shared scene.
        // update() overwrites the named fields and leaves the others as they were.
        json& ui = Named(scene, "Canvas")["components"][1];
        ui.update({{"pause", "Canvas/Pause#Pause"},
                   {"pauseIcon", "Canvas/PauseIcon"},
                   {"objective", "Canvas/Objective#Objective"},
                   {"conversation", "Canvas/Conversation#Conversation"},
                   {"itemUiManager", "Canvas/Items#ItemUiManager"},
                   {"complete", "Canvas/Complete#Complete"},
                   {"tutorialDroneControl", "Canvas/DroneTutorial"},
                   {"popUp", "Canvas/Hint#PopUp"},
                   {"rate", "Canvas/Rate#Rate"}});
        // Objective and Conversation have the same shape, and their paths are built from the name:
        // "Objective" gives "Canvas/Objective/Text#Text". The script has to stay at index 1, after
        // the RectTransform, because the conversation's extra field is added there by index.
        auto banner = [](const std::string& name, const std::string& type, const std::string& table) {
            return Node(name, {{{"type", "RectTransform"}},
                               {{"type", type},
                                {"txtTrans", "Canvas/" + name + "#RectTransform"},
                                {"objectiveTxt", "Canvas/" + name + "/Text#Text"},
                                {"tableReference", table}}},
                        {Node("Text", {{{"type", "Text"}}})});
        };
        json& children = Named(scene, "Canvas")["children"];
        children.push_back(Node("Pause", {{{"type", "Pause"}}}, json::array(), false));
        children.push_back(Node("PauseIcon"));
        children.push_back(banner("Objective", "Objective", "OC"));
        json conversation = banner("Conversation", "Conversation", "CC");
        conversation["components"][1]["conversationAudio"] = "Voice#ConversationAudio";
        children.push_back(conversation);
        children.push_back(Node("Items", {{{"type", "ItemUiManager"}}}));
        children.push_back(Node("DroneTutorial", json::array(), json::array(), false));
        // The object is active but its Animator starts disabled, so the fade waits until the
        // component is enabled.
        children.push_back(Node("Complete",
                                {{{"type", "Animator"}, {"enabled", false}, {"controller", "Fader"}},
                                 {{"type", "Complete"}, {"animator", "Canvas/Complete#Animator"},
                                  {"popUp", "Canvas/Complete/Final"}}},
                                {Node("Final", json::array(), json::array(), false)}));
        // Here the root is inactive and the panel is not, the reverse of the hint pop-up, so Shown
        // is false for the panel at load while ShownSelf is true.
        children.push_back(
            Node("Rate",
                 {{{"type", "Rate"},
                   {"popUpTrans", "Canvas/Rate/Panel"},
                   {"m_Continue", "Canvas/Rate/Panel/Continue"},
                   {"m_Maybelater", "Canvas/Rate/Panel/Later"}}},
                 {Node("Panel", json::array(), {Node("Continue"), Node("Later")})}, false));
        // This is the popUpObj that Note looks at. It has to start inactive, or the first frame
        // would count as an offer and decline it.
        json panel = Node("Panel", json::array(),
                          {Node("Picture", {{{"type", "Image"}}}), Node("Title", {{{"type", "Text"}}}),
                           Node("Button", {{{"type", "Text"}}})},
                          false);
        // The object with the script stays active while its Notice and Panel are hidden, so the
        // pop-up component is live before any offer is shown.
        children.push_back(Node("Hint",
                                {{{"type", "PopUp"},
                                  {"popUpObj", "Canvas/Hint/Panel"},
                                  {"popupnotice", "Canvas/Hint/Notice"},
                                  {"image", "Canvas/Hint/Panel/Picture#Image"},
                                  {"title", "Canvas/Hint/Panel/Title#Text"},
                                  {"callbackTxt", "Canvas/Hint/Panel/Button#Text"},
                                  {"hintTable", "H"},
                                  {"callbackTable", "CB"},
                                  {"audioManager", "Audio#AudioManager"}}},
                                {Node("Notice", json::array(), json::array(), false), panel}));
        // The tutorial's prompts and gauge; the sprint button of the walking panel.
        json& walk = Child(Child(children, "Controls")["children"], "Walk")["children"];
        // `walk` and `controls` point into elements of `children`. They are finished with before
        // the Tutorial node is pushed, since that push may move the elements.
        walk.push_back(Rect("Sprint"));
        json& controls = Child(children, "Controls")["components"][1];
        controls["sprint"] = "Canvas/Controls/Walk/Sprint";
        // Turning the root on is not enough to show everything: JoyStick and Gauge are inactive in
        // their own right, while Jump, Sprint, SprintIcon and PickUp appear together with the
        // root.
        children.push_back(Node("Tutorial",
                                {{{"type", "Tutorial"},
                                  {"joyStick", "Canvas/Tutorial/JoyStick"},
                                  {"jump", "Canvas/Tutorial/Jump"},
                                  {"sprint", "Canvas/Tutorial/Sprint"},
                                  {"sprintIcon", "Canvas/Tutorial/SprintIcon"},
                                  {"pickUp", "Canvas/Tutorial/PickUp"},
                                  {"dissableSprint", "Canvas/Tutorial/Gauge#Image"},
                                  {"inputControl", "Canvas/Controls#InputControl"},
                                  {"chapter1", "Chapter#Chapter1"}}},
                                {Rect("JoyStick", false), Rect("Jump"), Rect("Sprint"), Rect("SprintIcon"),
                                 Rect("PickUp"), Node("Gauge", {{{"type", "Image"}}}, json::array(), false)},
                                false));
    }

    // Unlike Node, this writes no active, components or children keys: the object is a bare
    // position and rotation.
    static json Pose(const std::string& name, engine::Vector3 p, engine::Vector3 euler = {}) {
        return {{"name", name}, {"position", Vec(p)}, {"rotation", Vec(euler)}};
    }

    // Expects the shared player scene, whose Game, Player and Drone objects it changes in place,
    // and refers to Canvas objects that AddInterface supplies.
    static void AddChapter(json& scene) {
        json& objects = scene["objects"];
        // Removes the shared scene's own versions before the new ones are added, since names and
        // paths must lead to one object; done later it would take out the new Points and Chapter
        // too. erase() returns the next element, so the loop header does not advance: a second
        // step would skip an object that directly follows an erased one.
        for (auto it = objects.begin(); it != objects.end();)
            it = ((*it)["name"] == "Chapter" || (*it)["name"] == "Points" || (*it)["name"] == "Audio" ||
                  (*it)["name"] == "Crate")
                     ? objects.erase(it)
                     : it + 1;
        for (json& o : testing_support::AudioRigObjects()) objects.push_back(o);
        // The chapter this field may have named went with the erased objects, so it is pointed at
        // the new script.
        Named(scene, "Game")["components"][0]["chapterManager"] = "Chapter#Chapter1";
        // The look camera's first child is where the tutorial aims from.
        Named(scene, "Player")["children"][0]["children"] = {Pose("Eye", {0, 0, 0})};
        // The animator path leads to the component appended just below, which runs the Drone.json
        // controller from SetUp.
        json& drone = Named(scene, "Drone")["components"];
        drone[0]["animator"] = "Drone#Animator";
        drone.push_back({{"type", "Animator"}, {"controller", "Drone"}});

        json checkPoints = json::array();
        json checkPointPaths = json::array();
        // Entry i of checkPoint is "Points/Ci". C0 to C10 start active and C11 alone starts
        // inactive.
        for (int i = 0; i < 12; ++i) {
            checkPoints.push_back(Node("C" + std::to_string(i), json::array(), json::array(), i != 11));
            checkPointPaths.push_back("Points/C" + std::to_string(i));
        }
        json points = Node("Points",
                           {{{"type", "PointManager"},
                             {"droneStartPoint", "Points/DroneStart"},
                             {"playerTarget", {"Points/T0", "Points/T1", "Points/T2"}},
                             {"teleportPoint", {"Points/DroneStart"}},
                             {"respawnPoint", {"Points/R0", "Points/R1", "Points/R2"}},
                             {"checkPoint", checkPointPaths}}},
                           checkPoints);
        // The poses must be added before `points` is pushed: push_back stores a copy, so later
        // changes to the local would not reach the scene. The same holds for exitSensor and
        // brakka, whose positions are set first.
        for (const json& p : {Pose("DroneStart", {1, 3, 1}, {0, 45, 0}), Pose("T0", kRevealPose, {20, 180, 0}),
                              Pose("T1", kLampPoint), Pose("T2", kEndingPose, {10, 30, 0}),
                              Pose("R0", kRespawn[0], {0, 90, 0}), Pose("R1", kRespawn[1], {0, 180, 0}),
                              Pose("R2", kRespawn[2], {0, 270, 0})})
            points["children"].push_back(p);
        objects.push_back(points);

        // `success` lists the calls the item makes, and an empty list means none. The script sits
        // on the root and the collider on the Shape child.
        auto item = [](const std::string& name, engine::Vector3 p, bool active, json success = json::array(),
                       const std::string& type = "Battery") {
            json n = Node(name, {{{"type", type}, {"success", success}}},
                          {Node("Shape", {{{"type", "BoxCollider"}}})}, active);
            n["position"] = Vec(p);
            // The layer belongs on the object with the collider. Layers.json puts "Item" in the
            // Crosshair group, which is how the crosshair can hit it.
            n["children"][0]["layer"] = "Item";
            return n;
        };
        // The method is named by a string, so its spelling has to match the chapter's method
        // letter for letter.
        const json findBattery = {{{"target", "Chapter#Chapter1"}, {"method", "FindBaterry"}}};
        // The batteries start inactive and report to the chapter; the two hidden items start
        // active and report to nobody.
        objects.push_back(item("Battery1", {30, 0.5f, 30}, false, findBattery));
        objects.push_back(item("Battery2", {32, 0.5f, 30}, false, findBattery));
        objects.push_back(item("Hidden1", {34, 0.5f, 30}, true));
        objects.push_back(item("Hidden2", {36, 0.5f, 30}, true));
        objects.push_back(item("Remote", kRemotePosition, true, json::array(), "Remote"));
        objects.push_back(Node("Glass", {{{"type", "Glass"}, {"BrokenGlassGO", {"Shards"}}}}));
        objects.push_back(Node("Lamp", {{{"type", "LightControl"}, {"meshRenderer", "Lamp#Renderer"}, {"Light", "Lamp/Light"}},
                                        {{"type", "Renderer"}}},
                               {Node("Light", json::array(), json::array(), false)}));
        objects.push_back(Node("Flames", {{{"type", "FlameShrowerManager"}, {"ImmuteFireFx", "Flames/Fx"}}},
                               {Node("Fx", json::array(), json::array(), false)}));
        // Each lock refers to its own collider and renderer through `name`, so several can exist
        // side by side.
        auto lock = [](const std::string& name) {
            return Node(name, {{{"type", "ClickLock"}, {"m_collider", name + "#BoxCollider"}, {"meshRenderer", name + "#Renderer"}},
                               {{"type", "BoxCollider"}, {"isTrigger", true}},
                               {{"type", "Renderer"}}});
        };
        objects.push_back(lock("Lock0"));
        objects.push_back(lock("Lock1"));
        objects.push_back(Node("Suit", json::array(), json::array(), false));
        objects.push_back(Node("DeadZone"));
        objects.push_back(Node("Indicator", json::array(), json::array(), false));
        // The sensor's collider starts disabled, so standing in the exit has no effect until the
        // collider is enabled.
        json exitSensor = Node("Exit", {{{"type", "Sensor"}, {"m_collider", "Exit#BoxCollider"}},
                                        {{"type", "BoxCollider"}, {"isTrigger", true}, {"enabled", false}}});
        exitSensor["position"] = {50, 1, 50};
        objects.push_back(exitSensor);
        objects.push_back(Node("Scourella",
                               {{{"type", "NpcControl"}, {"animator", "Scourella#Animator"}},
                                {{"type", "Animator"}, {"controller", "Creature"}}},
                               json::array(), false));
        // Moves Scourella from the origin to x = 1 over its one second. The target is inactive at
        // load.
        objects.push_back(Node("Cut", {{{"type", "TimelinePlayer"},
                                        {"duration", 1},
                                        {"tracks", {{{"target", "Scourella"},
                                                     {"property", "position"},
                                                     {"keys", {{{"time", 0}, {"value", {0, 0, 0}}},
                                                               {{"time", 1}, {"value", {1, 0, 0}}}}}}}}}}));

        // The creature: hidden until its reveal, two waypoints on the walkable ground.
        objects.push_back({{"name", "NavGround"},
                           {"position", {10, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {30, 1, 30}}}, {{"type", "NavMeshSource"}}}}});
        objects.push_back({{"name", "KillPose"}, {"position", Vec(characters_test::kKillPosition)}});
        // The ground box is 30 x 1 x 30 around (10, -0.5, 0), so its top is at y = 0 and it covers
        // x from -5 to 25 and z from -15 to 15. Both waypoints and Brakka's start at (18, 0, 0)
        // lie on it; a point moved outside would have no ground under it.
        objects.push_back(Node("BrakkaMarks", json::array(), {Pose("W0", {15, 0, 5}), Pose("W1", {20, 0, -5})}));
        json brakka = Node("Brakka",
                           {{{"type", "BrakkaControl"},
                             {"animator", "Brakka#Animator"},
                             {"agent", "Brakka#NavAgent"},
                             {"targetTransforms", {"BrakkaMarks/W0", "BrakkaMarks/W1"}},
                             {"camKillPlayerTrans", "KillPose"}},
                            {{"type", "Animator"}, {"controller", "Creature"}},
                            {{"type", "NavAgent"}}},
                           json::array(), false);
        brakka["position"] = {18, 0, 0};
        objects.push_back(brakka);

        json items = json::array();
        // Groups are filled by index below: 1 is Batteries and 4 is Hidden, the other three stay
        // empty. A group inserted earlier in the list shifts those indexes.
        for (const char* g : {"Start", "Batteries", "Stones", "Keys", "Hidden"}) items.push_back({{"name", g}, {"items", json::array()}});
        items[1]["items"] = {"Battery1", "Battery2"};
        items[4]["items"] = {"Hidden1", "Hidden2"};
        // The four scripts share one object and reach each other through "Chapter#" paths.
        // PopUpChapter1 starts disabled, so no hint is offered until it is enabled.
        objects.push_back(
            Node("Chapter",
                 {{{"type", "Chapter1"},
                   {"tableReference", "CC"},
                   {"reviveManager", "Chapter#ReviveChapter1"},
                   {"pointManager", "Points#PointManager"},
                   {"popUpChapter", "Chapter#PopUpChapter1"},
                   {"CutScene1", "Cut#TimelinePlayer"},
                   {"objectChapter", "Chapter#ObjectChapter1"},
                   {"brakkaControl", "Brakka#BrakkaControl"},
                   {"scourellaControl", "Scourella#NpcControl"},
                   {"tutorial", "Canvas/Tutorial#Tutorial"},
                   {"indicator", "Indicator"}},
                  {{"type", "ObjectChapter1"},
                   {"items", items},
                   {"clickLocks", {"Lock0#ClickLock", "Lock1#ClickLock"}},
                   {"glass", "Glass#Glass"},
                   {"DivingsuitUI", "Suit"},
                   {"sensor", "Exit#Sensor"},
                   {"lightElevator", "Lamp#LightControl"},
                   {"deadZone", "DeadZone"},
                   {"flameShrowerManager", "Flames#FlameShrowerManager"}},
                  {{"type", "PopUpChapter1"},
                   {"enabled", false},
                   {"chapter1", "Chapter#Chapter1"},
                   {"sprites", {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}}},
                  {{"type", "ReviveChapter1"}, {"pointManager", "Points#PointManager"}, {"chapter1", "Chapter#Chapter1"}}}));
        scene["objects"].push_back(Node("Ads", {{{"type", "ManagerAds"}, {"canShowAds", false}}}));
    }

    // Loads the chapter; with `tutorialDone` the preferences already hold "isTutorial".
    template <class Edit>
    void LoadChapter(bool tutorialDone, Edit&& edit) {
        // Clears what an earlier load left behind, so the records, and the log that Asked
        // searches, cover this load alone.
        log.Clear();
        lines.clear();
        objectives.clear();
        offersDeclined = 0;
        engine::Time::SetTimeScale(1);
        // Preferences outlast a scene, so the key is deleted explicitly; otherwise a second load
        // in the same test would still find the tutorial done.
        if (tutorialDone)
            engine::Prefs::SetInt(game::Constant::isTutorial, 1);
        else
            engine::Prefs::DeleteKey(game::Constant::isTutorial);
        engine::Prefs::SetInt(game::Constant::currentChapter, 1);
        // Loaded under its own name: the complete screen asks for the chapter after it.
        json scene = player_test::SceneJson();
        AddInterface(scene);
        AddChapter(scene);
        // Runs last, so the test's edit sees the complete scene and can change or remove anything
        // in it.
        edit(scene);
        // A failed ASSERT returns from this function, not from the test, and it compiles only
        // while the function returns void.
        ASSERT_TRUE(LoadScene(scene, "Chapter1")) << log.Dump();
        // One frame passes before the pointers are taken. It is stepped without Note, so a line
        // still on the banner is first recorded by the next Run.
        Step(1, kStepDt);
        player = game::Player::ins.Get();
        ASSERT_NE(player, nullptr);
        body = player->playerController.Get();
        drone = player->droneController.Get();
        input = player->inputControl.Get();
        chapter = FindComponent<game::Chapter1>("Chapter");
        ASSERT_NE(chapter, nullptr);
        // Unlike player and chapter, these are not asserted, so a test whose edit removes one of
        // the objects must leave its pointer alone.
        objects = FindComponent<game::ObjectChapter1>("Chapter");
        hints = FindComponent<game::PopUpChapter1>("Chapter");
        revives = FindComponent<game::ReviveChapter1>("Chapter");
        tutorial = FindComponent<game::Tutorial>("Canvas/Tutorial");
        brakka = FindComponent<game::BrakkaControl>("Brakka");
    }
    void LoadChapter(bool tutorialDone) {
        LoadChapter(tutorialDone, [](json&) {});
    }

    // Steps `s` seconds of frames, noting every line the conversation banner takes and every
    // objective shown.
    void Run(float s) {
        // Rounds to the nearest frame. A plain cast would lose one whenever the division lands
        // just under a whole number, 29.9999 giving 29 instead of 30. Less than half a frame runs
        // nothing.
        const int frames = static_cast<int>(s / kStepDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // Steps singly so that Note sees each frame; a line replaced within a longer step
            // would go unrecorded.
            Step(1, kStepDt);
            Note();
        }
    }
    // Hint offers come every 30 s and stop time: each one is declined as soon as it opens.
    void Note() {
        if (!game::UIManager::ins) return;  // the next chapter has replaced the scene
        const game::UIManager& ui = *game::UIManager::ins;
        if (ui.popUp->popUpObj->ActiveSelf()) {
            ++offersDeclined;
            ui.popUp->Coutinue();
        }
        const std::string& line = ui.conversation->key;
        // The banner keeps its key for many frames, so a key equal to the last entry is not added
        // again. CC100, CC100, CC101, CC100 is stored as three entries.
        if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
        const game::Objective& objective = *ui.objective;
        // The key alone is not enough: an objective counts once its banner is displayed.
        if (objective.isDisplay && (objectives.empty() || objectives.back() != objective.key))
            objectives.push_back(objective.key);
    }
    bool Heard(const std::string& key) const { return std::find(lines.begin(), lines.end(), key) != lines.end(); }
    // Counts entries after repeats are folded, so a line said twice in a row counts once. Voiced
    // counts sound starts and is the one to use for that.
    int TimesHeard(const std::string& key) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), key));
    }
    bool ObjectiveShown(const std::string& key) const {
        return std::find(objectives.begin(), objectives.end(), key) != objectives.end();
    }

    // Runs the deferred step call: a step runs one frame after SetStep.
    void RunStep(int n) {
        chapter->SetStep(n);
        // Exactly one frame: kStepDt / kStepDt + 0.5 is 1.5, which the cast in Run cuts to 1.
        Run(kStepDt);
    }

    // True only if the object and all its parents are active; ShownSelf looks at the object's own
    // flag.
    bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }
    bool ShownSelf(const std::string& path) { return Find(path)->ActiveSelf(); }
    // Joins the four parts of an offer so that one comparison checks them all: sprite 3 with "a",
    // "b" and "c" gives "3/a/b/c".
    std::string Offer() const {
        return std::to_string(hints->indexSprite) + "/" + hints->title + "/" + hints->callbacktxt + "/" + hints->callback;
    }
    bool Asked(const std::string& key) { return log.Contains(key); }
    // The voice lines started so far.
    int Voiced(const std::string& key) { return testing_support::SoundStarts(key); }
    // The transform of the body's camera control, not the child object that AddChapter names
    // "Eye".
    engine::Transform& Eye() { return body->cameracontrol->GetTransform(); }

    std::vector<std::string> lines;
    int offersDeclined = 0;
    std::vector<std::string> objectives;
    // These point into the loaded scene and do not own anything. They are null before LoadChapter
    // and must not be used once another scene, such as Chapter2, has replaced it.
    game::Chapter1* chapter = nullptr;
    game::ObjectChapter1* objects = nullptr;
    game::PopUpChapter1* hints = nullptr;
    game::ReviveChapter1* revives = nullptr;
    game::Tutorial* tutorial = nullptr;
    game::BrakkaControl* brakka = nullptr;
};

}  // namespace chapter1_test
