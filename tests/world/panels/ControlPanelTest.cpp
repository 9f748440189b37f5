/*
 * Checks a timing panel, where presses must catch a swinging needle inside a zone, and the manager
 * that switches a set of screws. The first Select only starts the needle; later ones are judged by
 * its angle, and a hit or a miss sets off a timed flash of the dial. The tests set the angle by
 * hand and step the clock, then read the panel's fields, the dial's colour, the notes and the
 * sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Outline.h"
#include "platform/ui/Image.h"
#include "tests/characters/FightScene.h"
#include "world/panels/ControlPanel.h"
#include "world/panels/ScrewManager.h"

using namespace engine;
using namespace fight_test;

namespace {

const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// The zone is [-15, 15]; three hits finish the panel.
class ControlPanelTest : public FightScene {
protected:
    // The controller file is added before the world is loaded, since the needle's Animator refers
    // to it by name. Its single state carries no motion, so an angle set with Needle stays put
    // even while the animator runs.
    void LoadPanel() {
        content->AddFile("animators/Needle.json", {{"defaultState", "Swing"}, {"states", {{{"name", "Swing"}, {"loop", true}}}}});
        LoadWorld(json::array(
            {{{"name", "Panel"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "ControlPanel"},
                 {"done", world_test::Note("done")},
                 {"animator", "Panel/Needle#Animator"},
                 {"needleTrans", "Panel/Needle"},
                 {"rotationImg", "Panel/Dial#Image"},
                 {"successColor", {0, 1, 0, 1}},
                 {"errorColor", {1, 0, 0, 1}},
                 {"minvalue", -15},
                 {"maxvalue", 15},
                 {"totalTurn", 3}}}},
              {"children",
               {{{"name", "Needle"},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "Animator"}, {"controller", "Needle"}, {"enabled", false}}}}},
                {{"name", "Dial"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}}}));
    }

    game::ControlPanel& Panel() { return *FindComponent<game::ControlPanel>("Panel"); }
    Color Dial() { return FindComponent<Image>("Panel/Dial")->color; }
    void Needle(float degrees) { Find("Panel/Needle")->GetTransform().SetLocalEulerAngles({0, 0, degrees}); }
    // The first press, which only sets the needle going.
    void StartNeedle() {
        Panel().Select();
        // Drops the sound of this press, so that a test sees just those of the presses that
        // follow.
        ClearTraces();
    }
};

TEST_F(ControlPanelTest, ThePressIsJudgedByTheNeedleAngleWithinTheZone) {
    struct Case {
        float needle;
        float read;
        bool hit;
    };
    // Angles above 180 are read as negative: 350 becomes 350 - 360 = -10, a hit, and 200 becomes
    // -160, a miss, while 180 stays as it is. Both ends of the zone count as hits, as 15 and 345
    // (read as -15) show.
    const Case cases[] = {
        {0, 0, true},     {350, -10, true}, {15, 15, true},     {-15, -15, true},  {345, -15, true},
        {15.5f, 15.5f, false}, {330, -30, false}, {180, 180, false}, {200, -160, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.needle);
        LoadPanel();
        StartNeedle();
        Needle(c.needle);
        Panel().Select();
        EXPECT_NEAR(Panel().value, c.read, 1e-3f);
        EXPECT_EQ(Panel().currentTurn, c.hit ? 1 : 0);
        EXPECT_EQ(Panel().canSelect, c.hit);
        EXPECT_EQ(Panel().animator->speed, c.hit ? 1 : 0) << "a miss stops the needle where it is";
        EXPECT_EQ(Dial(), c.hit ? kGreen : kRed);
        const std::vector<std::string> sounds =
            c.hit ? std::vector<std::string>{"pickup"} : std::vector<std::string>{"pickup", "error"};
        EXPECT_EQ(Sounds(), sounds);
    }
}

TEST_F(ControlPanelTest, TheFirstPressOnlyStartsTheNeedle) {
    LoadPanel();
    EXPECT_FALSE(Panel().animator->Enabled());
    Needle(0);
    Panel().Select();
    EXPECT_TRUE(Panel().isRun);
    EXPECT_TRUE(Panel().canSelect);
    EXPECT_TRUE(Panel().animator->Enabled());
    EXPECT_EQ(Panel().currentTurn, 0) << "not judged";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"pickup"});
}

TEST_F(ControlPanelTest, AHitFlashesTheDialAndTheLastOneClosesThePanel) {
    LoadPanel();
    StartNeedle();
    Needle(5);
    Panel().Select();
    // The flash lasts 0.2 seconds; 0.18 is one step short of its end.
    Seconds(0.18f);
    EXPECT_EQ(Dial(), kGreen);
    Step(1, kStepDt);
    EXPECT_EQ(Dial(), Color::White());
    // These two presses are the second and third hits. The needle is still at 5 degrees, and a
    // hit, unlike a miss, does not block the next press.
    Panel().Select();
    Panel().Select();  // still in the zone while the flash runs: it counts again
    EXPECT_EQ(Panel().currentTurn, 3);
    Seconds(0.18f);
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(Shown("Panel"));
    Step(1, kStepDt);
    EXPECT_EQ(Notes(), std::vector<std::string>{"done"}) << "once, 0.2 s after the third hit";
    EXPECT_FALSE(Shown("Panel"));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"pickup", "pickup", "pickup", "lightturnon"}));
}

TEST_F(ControlPanelTest, AMissHoldsTheNeedleForASecondWhileTheDialFlashesAndShakes) {
    struct Mark {
        float at;
        Color dial;
        bool judged;
    };
    LoadPanel();
    StartNeedle();
    Needle(90);
    Panel().Select();
    EXPECT_TRUE(Panel().tween.IsActive()) << "the dial shakes";
    float now = 0;
    // The marks are seconds since the miss, so the loop steps only the difference from the
    // previous one. The dial goes red, white, red, white, while the panel stays locked and the
    // needle stopped.
    for (Mark m : {Mark{0.1f, kRed, false}, Mark{0.22f, Color::White(), false}, Mark{0.32f, kRed, false},
                   Mark{0.52f, Color::White(), false}, Mark{0.98f, Color::White(), false}}) {
        SCOPED_TRACE(m.at);
        Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(Dial(), m.dial);
        EXPECT_EQ(Panel().canSelect, m.judged);
        EXPECT_EQ(Panel().animator->speed, 0);
    }
    ClearTraces();
    // Zero degrees would be a hit, so it is the lock and not the angle that turns this press away.
    Needle(0);
    Panel().Select();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"pickup"}) << "a press during the miss only clicks";
    EXPECT_EQ(Panel().currentTurn, 0);
    // This step completes the second, which lifts the lock, sets the needle going again and ends
    // the shake.
    Step(1, kStepDt);
    EXPECT_TRUE(Panel().canSelect);
    EXPECT_EQ(Panel().animator->speed, 1);
    EXPECT_FALSE(Panel().tween.IsActive());
    Panel().Select();
    EXPECT_EQ(Panel().currentTurn, 1);
}

class ScrewManagerTest : public FightScene {
protected:
    // The paths handed to the manager are built from the same names as the screws and must start
    // with the parent's name. Colliders and outlines begin disabled.
    void LoadScrews() {
        json screws = json::array();
        json colliders = json::array();
        json effects = json::array();
        for (const char* name : {"Screw1", "Screw2"}) {
            screws.push_back({{"name", name}, {"components", {{{"type", "BoxCollider"}, {"enabled", false}}, {{"type", "Outline"}, {"enabled", false}}}}});
            colliders.push_back(std::string("Screws/") + name + "#BoxCollider");
            effects.push_back(std::string("Screws/") + name + "#Outline");
        }
        LoadWorld(json::array({{{"name", "Screws"},
                                {"components", {{{"type", "ScrewManager"}, {"colliders", colliders}, {"effects", effects}}}},
                                {"children", screws}}}));
    }
    game::ScrewManager& Screws() { return *FindComponent<game::ScrewManager>("Screws"); }
};

TEST_F(ScrewManagerTest, SwitchesEveryScrewAndPlaysTheWrench) {
    LoadScrews();
    // Colliders and outlines get opposite values, so a manager that mixed up its two lists would
    // fail. The two rounds pass both values to each method.
    for (bool on : {true, false}) {
        Screws().CanPickUp(on);
        Screws().OnEffects(!on);
        for (const char* s : {"Screws/Screw1", "Screws/Screw2"}) {
            EXPECT_EQ(FindComponent<BoxCollider>(s)->Enabled(), on) << s;
            EXPECT_EQ(FindComponent<Outline>(s)->Enabled(), !on) << s;
        }
    }
    Screws().SfxScrew();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"screwwrench"});
}

}  // namespace
