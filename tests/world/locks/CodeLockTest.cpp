/*
 * Drives three code locks, a keypad, a row of colour buttons and a set of number wheels, through
 * their public calls and through simulated time. LoadLocks builds all three in one scene from a
 * Codes value, so a test changes only the settings it cares about. Locks report through notes,
 * while display text, materials, outlines and rotations show their intermediate state. Much of the
 * behaviour is timed, so the waits are placed just before or just after the moment a flash, push
 * or turn ends. The waits add up: each Seconds call continues from where the last one stopped.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Outline.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "tests/world/WorldScene.h"
#include "world/locks/ColorClickButton.h"
#include "world/locks/ColorClickButtonLock.h"
#include "world/locks/NumberLock.h"
#include "world/locks/NumberRotateLock.h"

using namespace engine;
using namespace world_test;

namespace {

// The defaults describe three solvable locks. A test copies them, overrides a field or two and
// passes the result to LoadLocks.
struct Codes {
    json passwords = json::array({"4132"});
    // Keys are built from 1 up to this number, so a lower value leaves the higher digits without a
    // light.
    int keyLights = 9;
    std::string colours = "201";
    std::vector<int> wheels = {2, 1, 8};       // the code
    // Differs from the code in the first wheel only, so one turn of wheel 0 from 1 to 2 would open
    // the lock.
    std::vector<int> wheelsNow = {1, 1, 8};    // what the wheels show at the start
    bool keypadActive = true;
};

class CodeLockTest : public WorldScene {
protected:
    void LoadLocks(const Codes& c = {}) {
        json keys = json::array();
        json lights = json::array();
        // Starts at 1 because the lights are listed in digit order: the first entry belongs to
        // digit 1. Digit 0 has no key and no light.
        for (int k = 1; k <= c.keyLights; ++k) {
            const std::string name = "Key" + std::to_string(k);
            keys.push_back({{"name", name}, {"components", {{{"type", "Outline"}, {"enabled", false}}}}});
            lights.push_back("Keypad/" + name + "#Outline");
        }
        keys.push_back({{"name", "Display"}, {"components", {{{"type", "TextMesh"}}}}});
        json buttons = json::array();
        json buttonRefs = json::array();
        // The index b serves as name suffix, x position and the argument sent to the lock, so
        // button "B2" enters the colour digit 2.
        for (int b = 0; b < 3; ++b) {
            const std::string name = "B" + std::to_string(b), path = "Colours/" + name;
            // A button does not know its lock directly. Its success event calls CheckPassword on
            // the lock with b, so Select on a button exercises the same path as a press in the
            // game scene, and the wiring is tested along with the lock.
            buttons.push_back(
                {{"name", name},
                 {"position", {static_cast<float>(b), 0, 0}},
                 {"components",
                  {{{"type", "BoxCollider"}},
                   {{"type", "Renderer"}, {"materials", {"Plain"}}},
                   {{"type", "Outline"}, {"enabled", false}},
                   {{"type", "ColorClickButton"},
                    {"meshRenderer", path + "#Renderer"},
                    {"effect", path + "#Outline"},
                    {"m_collider", path + "#BoxCollider"},
                    {"selectMaterial", "Pressed"},
                    {"success", {{{"target", "Colours#ColorClickButtonLock"}, {"method", "CheckPassword"}, {"arg", b}}}}}}}});
            buttonRefs.push_back(path + "#ColorClickButton");
        }
        json wheels = json::array(), wheelRefs = json::array(), colliders = json::array();
        for (size_t w = 0; w < c.wheels.size(); ++w) {
            const std::string name = "W" + std::to_string(w);
            // Turns a number into a pose at 45 degrees per step, with 1 at rest: 1 gives 0, 2
            // gives -45 and 8 gives -315 degrees. The wheel tests compare against the same
            // formula.
            wheels.push_back({{"name", name},
                              {"rotation", {(1 - c.wheelsNow[w]) * 45.0f, 0, 0}},
                              {"components", {{{"type", "BoxCollider"}}}}});
            wheelRefs.push_back("Wheels/" + name);
            colliders.push_back("Wheels/" + name + "#BoxCollider");
        }
        // The three locks stand well apart and report with different texts, so a note names the
        // lock it came from.
        LoadWorld(json::array(
            {{{"name", "Keypad"},
              {"active", c.keypadActive},
              {"position", {30, 1, 30}},
              {"components",
               {{{"type", "NumberLock"},
                 {"passwords", c.passwords},
                 {"passwordDisplayed", "Keypad/Display#TextMesh"},
                 {"highlightEffects", lights},
                 {"success", Note("keypad open")},
                 {"defeat", Note("keypad wrong")}}}},
              {"children", keys}},
             {{"name", "Colours"},
              {"position", {-30, 1, 30}},
              {"components",
               {{{"type", "ColorClickButtonLock"},
                 {"password", c.colours},
                 {"colorClickButtons", buttonRefs},
                 {"success", Note("colours open")},
                 {"defeat", Note("colours wrong")}}}},
              {"children", buttons}},
             {{"name", "Wheels"},
              {"position", {0, 1, -30}},
              {"components",
               {{{"type", "NumberRotateLock"},
                 {"numberRotates", wheelRefs},
                 {"m_colliders", colliders},
                 {"password", c.wheels},
                 {"currentPassword", c.wheelsNow},
                 {"success", Note("wheels open")}}}},
              {"children", wheels}}}));
    }

    // Finds the lock again at every call, which keeps the helper valid in tests that load a new
    // scene per case.
    game::NumberLock& Keypad() { return *FindComponent<game::NumberLock>("Keypad"); }
    const TextMesh& Display() { return *FindComponent<TextMesh>("Keypad/Display"); }
    void Type(const std::string& digits) {
        // The keypad takes a string per press, so the digits go in one at a time, as separate
        // presses.
        for (char d : digits) Keypad().CheckPassword(std::string(1, d));
    }
    // The digits whose keys are lit, in order.
    std::string Lit() {
        std::string out;
        // Asks for all nine keys even when fewer were built; the null check skips those missing,
        // so a keypad with five lights can be read too.
        for (int k = 1; k <= 9; ++k)
            if (Object* key = Find("Keypad/Key" + std::to_string(k)); key && key->GetComponent<Outline>()->Enabled())
                out += static_cast<char>('0' + k);
        return out;
    }
    game::ColorClickButton& Button(int b) { return *FindComponent<game::ColorClickButton>("Colours/B" + std::to_string(b)); }
    std::string Look(int b) { return FindComponent<Renderer>("Colours/B" + std::to_string(b))->SharedMaterial()->Name(); }
    game::ColorClickButtonLock& ColourLock() { return *FindComponent<game::ColorClickButtonLock>("Colours"); }
    game::NumberRotateLock& WheelLock() { return *FindComponent<game::NumberRotateLock>("Wheels"); }
    // Local rotation, because the wheels are children of the lock and their numbers are defined
    // relative to it.
    Quaternion Wheel(int w) { return Find("Wheels/W" + std::to_string(w))->GetTransform().LocalRotation(); }
};

TEST_F(CodeLockTest, TheKeypadShowsTheEntryAndFlashesRedOnAWrongCode) {
    LoadLocks();
    EXPECT_EQ(Display().text, "----");
    struct Press {
        char digit;
        const char* shown;
    };
    // The last digit is wrong, 3 where 4132 wants 2. The keypad judges only a full entry, so the
    // first three presses change the display and raise nothing.
    for (Press p : {Press{'4', "4---"}, Press{'1', "41--"}, Press{'3', "413-"}, Press{'3', "4133"}}) {
        Keypad().CheckPassword(std::string(1, p.digit));
        EXPECT_EQ(Display().text, p.shown);
    }
    EXPECT_EQ(Notes(), std::vector<std::string>{"keypad wrong"});
    EXPECT_EQ(Display().color, (Color{1, 0, 0, 1}));
    Seconds(0.3f);
    EXPECT_FALSE(Display().Enabled()) << "the display blinks";
    // Typed 0.3 s into the flash. If it were accepted, the display would read "4---" after the
    // next wait instead of four dashes.
    Type("4");
    // Brings the total to 0.62 s, past the end of the flash, when the entry is empty and the
    // colour is white again.
    Seconds(0.32f);
    EXPECT_EQ(Display().text, "----") << "presses during the flash are ignored";
    EXPECT_EQ(Display().color, Color::White());
    Type("4132");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"keypad wrong", "keypad open"}));
    EXPECT_EQ(Display().color, (Color{0, 1, 0, 1}));
    Type("1");
    EXPECT_EQ(Display().text, "4132") << "no more input once open";
    // One sound per judged entry: neither the press during the flash nor the one after opening
    // adds another.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"error", "success"}));
}

TEST_F(CodeLockTest, TheHintRestartsTheEntryAndLightsEachNextKey) {
    struct Case {
        const char* name;
        const char* code;
        const char* typedFirst;
        std::vector<std::string> litAfterEachDigit;  // starting with the light right after the hint
    };
    // In the first case "41" is already entered, so the hint must wipe it and light 4, not 3. In
    // the second, 1 is lit, goes dark for 2 and 3, and must be lit again as the fourth digit.
    const Case cases[] = {
        {"after two digits of 4132", "4132", "41", {"4", "1", "3", "2"}},
        {"1231: the first key is also the last", "1231", "", {"1", "2", "3", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codes codes;
        codes.passwords = json::array({c.code});
        LoadLocks(codes);
        Type(c.typedFirst);
        Keypad().Highlight();
        EXPECT_EQ(Display().text, "----");
        EXPECT_EQ(Keypad().index, 0);
        // The light is checked before each digit is typed, so entry i shows the key to press next.
        // The last digit is typed after the loop, since it opens the lock and leaves nothing to
        // light.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Lit(), c.litAfterEachDigit[i]) << "digit " << i;
            if (i < 3) Type(std::string(1, c.code[i]));
        }
        Type(std::string(1, c.code[3]));
        EXPECT_EQ(Lit(), "") << "success puts the lights out";
    }
}

TEST_F(CodeLockTest, AKeypadWithACodeItCannotTakeStaysLockedWithAnError) {
    struct Case {
        const char* name;
        json passwords;
        int keyLights;
    };
    // The last row pairs an ordinary code with too few lights: 9 in "1294" has no key when only
    // five are built. The same code is then typed in every case.
    const Case cases[] = {
        {"no codes", json::array(), 9},
        {"an empty code", json::array({""}), 9},
        {"a non-digit", json::array({"12a4"}), 9},
        {"a zero", json::array({"1024"}), 9},
        {"a digit with no key light", json::array({"1294"}), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Codes codes;
        codes.passwords = c.passwords;
        codes.keyLights = c.keyLights;
        codes.keypadActive = false;  // the scene's own checks expect a quiet load
        LoadLocks(codes);
        Find("Keypad")->SetActive(true);
        // Gives the newly activated keypad one frame to run its checks before the log is read.
        Step(1, kStepDt);
        EXPECT_TRUE(log.Contains("Keypad", LogLevel::Error)) << log.Dump();
        EXPECT_FALSE(Keypad().canEnter);
        // In the last case these are the right digits, so an empty note list shows that the keypad
        // refuses even a matching entry. The hint and AutoSolve are tried as well, because either
        // could otherwise get round the entry block.
        Type("1294");
        Keypad().Highlight();
        Type("1");
        Keypad().AutoSolve();
        EXPECT_TRUE(Notes().empty()) << "an unusable keypad neither opens nor fails";
        EXPECT_EQ(Lit(), "");
    }
}

TEST_F(CodeLockTest, ASolvedKeypadStaysSolved) {
    LoadLocks();
    // One digit off, to start the red flash. The solve comes 0.1 s later, while the flash is still
    // running.
    Type("4131");
    Seconds(0.1f);
    Keypad().AutoSolve();
    EXPECT_EQ(Display().text, "4132");
    // Long enough for the flash to have ended. Had it kept running after the solve, its end would
    // have put back the dashes and the white colour.
    Seconds(1);
    EXPECT_EQ(Display().text, "4132") << "the flash does not reopen the entry";
    EXPECT_EQ(Display().color, (Color{0, 1, 0, 1}));
    // Both calls come after the solve and must do nothing: no cleared entry, no lit key and no
    // second "keypad open".
    Keypad().Highlight();
    Keypad().AutoSolve();
    EXPECT_EQ(Display().text, "4132");
    EXPECT_EQ(Lit(), "");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"keypad wrong", "keypad open"}));
}

TEST_F(CodeLockTest, WheelsTurnOneAtATimeAndTheLockOpensOnTheLastTurn) {
    Codes codes;
    // Two turns are needed: wheel 2 from 8 round to 1, then wheel 0 from 1 to 2. The first covers
    // the wrap, the second the opening.
    codes.wheels = {2, 1, 1};
    codes.wheelsNow = {1, 1, 8};
    LoadLocks(codes);
    WheelLock().RotateNumber(2);
    Seconds(0.5f);
    // Half way through the turn of wheel 2. The press is dropped, not queued, so wheel 0 still
    // shows 1 once the turn is over.
    WheelLock().RotateNumber(0);
    Seconds(0.52f);
    EXPECT_EQ(WheelLock().currentPassword, (std::vector<int>{1, 1, 1})) << "8 turns to 1; the other press was ignored";
    EXPECT_TRUE(Quaternion::Approx(Wheel(2), Quaternion::Euler(0, 0, 0), 1e-4f));
    EXPECT_TRUE(Notes().empty());
    WheelLock().RotateNumber(0);
    // A turn takes about one second. The lock is tested when the turn ends, not when it starts, so
    // the note is still missing here and appears 0.02 s later.
    Seconds(1.0f);
    EXPECT_TRUE(Notes().empty());
    Seconds(0.02f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"wheels open"});
    EXPECT_TRUE(Quaternion::Approx(Wheel(0), Quaternion::Euler(-45, 0, 0), 1e-4f));
    // Opening switches off the collider of each wheel, so a solved lock can no longer be touched.
    for (int w = 0; w < 3; ++w) EXPECT_FALSE(FindComponent<BoxCollider>("Wheels/W" + std::to_string(w))->Enabled());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"rotate", "rotate"}));
}

TEST_F(CodeLockTest, ASolveDuringATurnIsFinal) {
    LoadLocks();
    // Wheel 1 already shows its code number, so this turn leads away from the solution and the
    // solve has to overrule it half way.
    WheelLock().RotateNumber(1);
    Seconds(0.5f);
    WheelLock().AutoSlove();
    Seconds(1);
    // A second solve and a further press, both after the lock is open. Neither may raise another
    // note or move a wheel, even after a full turn's time.
    WheelLock().AutoSlove();
    WheelLock().RotateNumber(0);
    Seconds(1.1f);
    EXPECT_EQ(Notes(), std::vector<std::string>{"wheels open"});
    const int code[] = {2, 1, 8};
    // The same angles as in LoadLocks, written as 45 - n * 45: the code 2, 1, 8 gives -45, 0 and
    // -315 degrees.
    for (int w = 0; w < 3; ++w) EXPECT_TRUE(Quaternion::Approx(Wheel(w), Quaternion::Euler(45.0f - code[w] * 45.0f, 0, 0), 1e-4f)) << w;
    EXPECT_EQ(WheelLock().currentPassword, (std::vector<int>{1, 1, 8})) << "the solve leaves the numbers";
}

TEST_F(CodeLockTest, ABadWheelIsRefusedAndLeavesTheWheelsFree) {
    LoadLocks();
    // Wheels are numbered 0 to 2, so 3 is the first index past the end. The index has to be
    // refused before the lock marks itself busy, or canRotate would stay false and block later
    // turns.
    EXPECT_THROW(WheelLock().RotateNumber(3), IndexOutOfRangeError);
    EXPECT_THROW(WheelLock().RotateNumber(-1), IndexOutOfRangeError);
    EXPECT_TRUE(WheelLock().canRotate);
    Codes shortState;
    shortState.wheelsNow = {2, 1};
    shortState.wheels = {2, 1, 8};
    LoadLocks(shortState);
    EXPECT_FALSE(WheelLock().CheckLock()) << "a wheel without a number never matches";
}

TEST_F(CodeLockTest, AWrongColourFailsAtOnceAndTheButtonsResetInTurn) {
    LoadLocks();
    // The first digit of "201", so it is accepted and raises no note. The two waits then catch the
    // button at its deepest point, z = 0.05, and back at rest.
    Button(2).Select();
    Seconds(0.2f);
    EXPECT_NEAR(Find("Colours/B2")->GetTransform().LocalPosition().z, 0.05f, 1e-4f) << "pushed in";
    Seconds(0.22f);
    EXPECT_NEAR(Find("Colours/B2")->GetTransform().LocalPosition().z, 0.0f, 1e-4f) << "and out";
    // The code wants 0 next. The lock compares digit by digit, so it fails on this second press
    // without waiting for a third.
    Button(1).Select();
    EXPECT_EQ(Notes(), std::vector<std::string>{"colours wrong"});
    EXPECT_EQ(Look(1), "Pressed");
    Seconds(0.1f);
    // The button itself still reacts and shows "Pressed", but the lock is blocked after the
    // failure, so no digit is entered and no further note appears.
    Button(0).Select();  // pressed while blocked
    // Now 0.3 s after the failure: the buttons of the failed entry, 2 and 1, have their look back,
    // and button 2 has its collider on again.
    Seconds(0.2f);
    EXPECT_EQ(Look(1), "Plain");
    EXPECT_EQ(Look(2), "Plain");
    EXPECT_TRUE(Button(2).m_collider->Enabled());
    EXPECT_EQ(Look(0), "Pressed") << "a press while blocked keeps its look";
    // At 0.52 s the lock accepts entries again, later than the buttons got their look back. The
    // entry is empty, so the next press counts as the first digit.
    Seconds(0.22f);
    EXPECT_TRUE(ColourLock().canEnter);
    EXPECT_EQ(ColourLock().currentPassword, "");
    // The whole code in order. Button 0 can be selected although it still looks pressed.
    for (int b : {2, 0, 1}) Button(b).Select();
    EXPECT_EQ(Notes(), (std::vector<std::string>{"colours wrong", "colours open"}));
    for (int b : {0, 1, 2}) EXPECT_FALSE(Button(b).m_collider->Enabled());
    // The colliders go off at once on success, while materials and outlines need this wait before
    // they are back to plain.
    Seconds(0.52f);
    for (int b : {0, 1, 2}) {
        EXPECT_EQ(Look(b), "Plain");
        EXPECT_FALSE(Button(b).effect->Enabled());
    }
}

TEST_F(CodeLockTest, ColourIdsOutsideTheButtonsAndPressesAfterASolveAreIgnored) {
    LoadLocks();
    // There are three buttons, so 7 and -1 name none. They are dropped with a warning and do not
    // count as wrong entries, so no defeat is raised.
    ColourLock().CheckPassword(7);
    ColourLock().CheckPassword(-1);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(ColourLock().currentPassword, "");
    EXPECT_TRUE(log.Contains("Colours", LogLevel::Warning));
    ColourLock().AutoSolve();
    // The repeat and the press after it find the lock solved, which leaves one note in total.
    ColourLock().AutoSolve();
    ColourLock().CheckPassword(2);
    EXPECT_EQ(Notes(), std::vector<std::string>{"colours open"});
}

TEST_F(CodeLockTest, AColourCodeShorterThanTheEntryOrEmptyFailsInsteadOfReadingPastIt) {
    Codes codes;
    codes.colours = "";
    LoadLocks(codes);
    // Button 0 exists, so this press is not dropped like 7 or -1 above; it is compared and fails
    // at once.
    ColourLock().CheckPassword(0);
    EXPECT_EQ(Notes(), std::vector<std::string>{"colours wrong"});
}

}  // namespace
