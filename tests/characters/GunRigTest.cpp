/*
 * Fires the four guns in different orders and checks which sequences hurt the giant, when guns
 * re-arm and which gun the guide points to. LoadRig builds the rig next to a giant whose own fight
 * is not started, so it stays still and its events come from the guns. Play turns a short string
 * into shots and waits, and results are read from the rig's flags, the giant's notes and the
 * indicators. A hit counts on the rig at the shot, but the giant notes it after its delay, so a
 * test has to wait before it reads the notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "characters/BrakkaGiantControl.h"
#include "characters/GunSystemManager.h"
#include "core/player/Player.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/AudioRig.h"
#include "tests/characters/FightScene.h"

using namespace engine;
using namespace fight_test;

namespace {

// LoadRig builds child names, sound clips and component keys from these words, so they must match
// the rig's field names and the clips added in FightScene.
const char* const kGuns[] = {"Fire", "Water", "Petro", "Electric"};

// Re-arming takes 1 s. The fight is on unless the test says otherwise.
class GunRigTest : public FightScene {
protected:
    // For "Fire" the loop makes the child "Rig/Fire" with the clip "fire", the hidden child
    // "Rig/IndicatorFire", and the keys fireFx, sfxFire and indicatorFire. Effect and sound keys
    // name a component after "#", while the indicator key names a plain object.
    void LoadRig() {
        json children = json::array();
        json rig = {{"type", "GunSystemManager"},
                    {"brakkaGiantControl", "Giant#BrakkaGiantControl"},
                    {"timeDelay", 1},
                    {"isFighting", true}};
        for (std::string gun : kGuns) {
            std::string lower = gun;
            lower[0] = static_cast<char>(std::tolower(lower[0]));
            children.push_back({{"name", gun},
                                {"components",
                                 {{{"type", "ParticleSystem"}},
                                  {{"type", "AudioSource"}, {"clip", lower}, {"playOnAwake", false}},
                                  {{"type", "ObjectSfx"}, {"audioSource", "Rig/" + gun + "#AudioSource"}, {"playerOnAwake", false}}}}});
            children.push_back({{"name", "Indicator" + gun}, {"active", false}});
            rig[lower + "Fx"] = "Rig/" + gun + "#ParticleSystem";
            rig["sfx" + gun] = "Rig/" + gun + "#ObjectSfx";
            rig["indicator" + gun] = "Rig/Indicator" + gun;
        }
        // The smoke objects start hidden, so seeing one later means that its hit landed.
        for (const char* smoke : {"FireSmoke", "ElectricSmoke"})
            children.push_back({{"name", smoke}, {"active", false}, {"components", {{{"type", "ParticleSystem"}}}}});
        rig["fireSmokeFx"] = "Rig/FireSmoke#ParticleSystem";
        rig["electricSmokeFx"] = "Rig/ElectricSmoke#ParticleSystem";
        json objects = GiantObjects({0, 0, 20}, 0);
        objects.push_back({{"name", "Target"}, {"position", {0, 0, 30}}});
        objects.push_back({{"name", "Rig"}, {"components", {rig}}, {"children", children}});
        LoadWorld(objects);
    }

    game::GunSystemManager& Rig() { return *FindComponent<game::GunSystemManager>("Rig"); }
    game::BrakkaGiantControl& Giant() { return *FindComponent<game::BrakkaGiantControl>("Giant"); }

    // Each letter shoots a gun (F, W, P, E); "." waits out the re-arm delay.
    void Play(const std::string& shots) {
        // Shots without a dot between them fall in the same frame, so "WW" tests a disarmed gun.
        // Any character that isn't a gun letter waits, as the dot does.
        for (char c : shots) switch (c) {
                case 'F': Rig().FireGun(); break;
                case 'W': Rig().WaterGun(); break;
                case 'P': Rig().PetroGun(); break;
                case 'E': Rig().ElectricGun(); break;
                default: Seconds(1); break;
            }
    }

    // The one indicator shown, or "" when none is, "several" when more are.
    std::string Indicator() {
        std::string shown;
        for (std::string gun : kGuns)
            if (Shown("Rig/Indicator" + gun)) shown = shown.empty() ? gun : "several";
        return shown;
    }
};

// Petroleum primes fire and water primes electricity; a shot in the wrong order does nothing and
// can wipe the other primer. Notes follow the delays, not the shots: in "PFWE" electricity lands
// after 0.2 s and fire after 1 s. With dots, fire is shot at 1 s and lands at 2 s, before
// electricity is shot at 3 s, so the order turns round.
TEST_F(GunRigTest, OnlyPetroleumThenFireOrWaterThenElectricityHurtTheGiant) {
    struct Case {
        const char* shots;
        std::vector<std::string> hits;  // the giant's events, in the order they come
    };
    const Case cases[] = {
        {"PF", {"fire"}},
        {"WE", {"electric"}},
        {"FP", {}},
        {"EW", {}},
        {"WFE", {}},   // the fire shot wipes the water primer
        {"PEF", {}},   // the electric shot wipes the petroleum primer
        {"WPFE", {"fire"}},
        {"PWEF", {"electric"}},
        {"PFWE", {"electric", "fire"}},
        {"P.F.W.E", {"fire", "electric"}},
        {"PF.F", {"fire"}},  // the fire gun stays disarmed after its hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        LoadRig();
        Play(c.shots);
        // Outlasts the longest hit delay and the re-arm, both 1 s, so the flags below are final.
        Seconds(1.2f);
        EXPECT_EQ(Notes(), c.hits);
        const bool fire = std::find(c.hits.begin(), c.hits.end(), "fire") != c.hits.end();
        const bool electric = std::find(c.hits.begin(), c.hits.end(), "electric") != c.hits.end();
        EXPECT_EQ(Rig().fireIsDone, fire);
        EXPECT_EQ(Rig().electricIsDone, electric);
        EXPECT_EQ(Shown("Rig/FireSmoke"), fire);
        EXPECT_EQ(Shown("Rig/ElectricSmoke"), electric);
        EXPECT_EQ(Rig().canShootFire, !fire) << "a finishing gun stays disarmed; the others re-arm";
        EXPECT_EQ(Rig().canShootElectric, !electric);
        EXPECT_TRUE(Rig().canShootWater);
        EXPECT_TRUE(Rig().canShootPetro);
    }
}

// The second "W" comes while the gun is disarmed and must neither play the effect nor start the
// sound, so both counts stay at 1. The gun is armed again on the step that completes 1 s.
TEST_F(GunRigTest, AShotDisarmsItsGunUntilTheDelayEnds) {
    LoadRig();
    Play("WW");
    EXPECT_EQ(FindComponent<ParticleSystem>("Rig/Water")->PlayCount(), 1);
    EXPECT_EQ(testing_support::SoundStarts("water"), 1);
    Seconds(0.98f);
    EXPECT_FALSE(Rig().canShootWater);
    Step(1, kStepDt);
    EXPECT_TRUE(Rig().canShootWater);
    Play("W");
    EXPECT_EQ(FindComponent<ParticleSystem>("Rig/Water")->PlayCount(), 2);
    EXPECT_EQ(testing_support::SoundStarts("water"), 2);
}

// The first water shot is at 0 s, the reset and second shot at 0.5 s. At 1 s the first shot's
// timer arms the gun, although the second shot's own delay would last until 1.5 s. ReSetGun
// therefore sets flags but leaves timers running.
TEST_F(GunRigTest, AResetArmsEveryGunAndClearsTheFightButARunningReArmStillEnds) {
    LoadRig();
    Play("PFW");
    Seconds(0.5f);
    Rig().ReSetGun();
    EXPECT_FALSE(Rig().fireIsDone);
    EXPECT_FALSE(Rig().havePetro);
    EXPECT_FALSE(Rig().haveWater);
    EXPECT_FALSE(Shown("Rig/FireSmoke"));
    for (bool armed : {Rig().canShootFire, Rig().canShootWater, Rig().canShootPetro, Rig().canShootElectric})
        EXPECT_TRUE(armed);
    Play("W");
    Seconds(0.5f);
    EXPECT_TRUE(Rig().canShootWater) << "the re-arm of the shot before the reset ended 1 s after it";
    EXPECT_EQ(Indicator(), "") << "the guide was never switched on";
}

// A primer whose hit is still open points to its finishing gun: water to Electric, petroleum to
// Fire. Otherwise the guide names the primer of a hit still to be made, water first, so "PF.P"
// gives Water because fire is done. After "WE" a refresh in the same frame already gives Petro, so
// the hit counted at the shot and not when the giant noted it.
TEST_F(GunRigTest, TheGuideShowsTheGunToUseNext) {
    struct Case {
        const char* shots;
        std::string shown;  // right after the shots
        std::string refreshed;  // after a refresh
    };
    const Case cases[] = {
        {"", "Water", "Water"},
        {"W", "Electric", "Electric"},
        {"P", "Fire", "Fire"},
        {"WF", "Water", "Water"},
        {"PF", "Fire", "Water"},  // the hit's own refresh came before it counted
        {"PFW", "Electric", "Electric"},
        {"PF.P", "Water", "Water"},
        {"WE", "Electric", "Petro"},
        {"WEP", "Fire", "Fire"},
        {"WE.W", "Petro", "Petro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        LoadRig();
        Rig().ShowGuide();
        Play(c.shots);
        EXPECT_EQ(Indicator(), c.shown);
        Rig().CheckIndicator();
        EXPECT_EQ(Indicator(), c.refreshed);
    }
}

// Before the intro hands the controls back, after the player's death and after the giant's, no
// gun fires, primes or hurts; a hit already on its way when the player dies lands on nothing.
TEST_F(GunRigTest, NoGunAnswersOutsideTheFight) {
    struct Case {
        const char* name;
        // Run after LoadRig, because the objects it changes don't exist while the table is built.
        std::function<void()> end;  // ends (or never starts) the fight
        const char* shots;          // none: a hit is already on its way
    };
    const Case cases[] = {
        {"before the fight", [this] { Rig().isFighting = false; }, "PFWE"},
        {"the player dead", [this] { player->IsDie(); }, "PFWE"},
        {"the giant dead", [this] { Giant().Hp = 0; }, "PFWE"},
        {"the player dies as the fire flies", [this] { player->IsDie(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRig();
        const bool inFlight = std::string(c.shots).empty();
        // Sends a fire hit on its way before the fight ends. It would land at 1 s, within the 1.2
        // s waited below.
        if (inFlight) Play("PF");
        c.end();
        Step(2, kStepDt);
        Time::SetTimeScale(1);  // a death screen's stop, lifted to watch the guns
        EXPECT_FALSE(Rig().InFight());
        Play(c.shots);
        Seconds(1.2f);
        EXPECT_EQ(Notes(), std::vector<std::string>{});
        // This case did fire two guns, so the checks for no effects and no primers don't apply to
        // it.
        if (inFlight) continue;
        for (std::string gun : kGuns)
            EXPECT_EQ(FindComponent<ParticleSystem>("Rig/" + gun)->PlayCount(), 0) << gun;
        EXPECT_FALSE(Rig().havePetro);
        EXPECT_FALSE(Rig().haveWater);
        EXPECT_FALSE(Rig().fireIsDone);
        EXPECT_FALSE(Rig().electricIsDone);
    }
}

// With the guide off, the petroleum shot still primes, so ShowGuide can name Fire at once. The
// reset clears the primer but not canShowGuide, and the indicator moves to Water without another
// call.
TEST_F(GunRigTest, TheGuideStaysOnAcrossAResetAndShowsWater) {
    LoadRig();
    Play("P");
    EXPECT_EQ(Indicator(), "");
    Rig().ShowGuide();
    EXPECT_EQ(Indicator(), "Fire");
    Rig().ReSetGun();
    EXPECT_TRUE(Rig().canShowGuide);
    EXPECT_EQ(Indicator(), "Water");
    EXPECT_FALSE(log.HasErrors()) << log.Dump();
}

}  // namespace
