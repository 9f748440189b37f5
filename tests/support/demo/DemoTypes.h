#pragma once
// A small demo for the runner tests that shows the engine at work:
// a routine that counts seconds, a delayed call, a scene event and a scene change.
#include <string>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace testing_support {

// Counts `ticks` seconds in a routine, then raises `finished`.
class DemoClock : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DemoClock>& t);
    void OnStart() override;

    int ticks = 3;
    engine::SceneEvent finished;

private:
    engine::Routine Count();
};

// Announces itself through a delayed call and changes scene when told to.
class DemoDirector : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DemoDirector>& t);
    void OnStart() override;
    void NextScene();

    float announceDelay = 0.5f;
    std::string nextScene;

private:
    void Announce();
};

// Logs a line when its object is shown.
class DemoBanner : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DemoBanner>& t);
    void OnEnable() override;

    std::string text;
};

// Quits the game after a wait on real time.
class DemoQuit : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DemoQuit>& t);
    void OnStart() override;

    float after = 1;

private:
    engine::Routine QuitLater();
};

void RegisterDemoTypes();

}  // namespace testing_support
