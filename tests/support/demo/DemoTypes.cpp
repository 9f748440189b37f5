/*
 * Four small behaviours that report their progress as debug lines starting with "demo: ". The
 * clock counts in a routine and raises an event, the director makes a delayed call and loads a
 * scene on request, the banner logs when enabled, and the quitter ends the run. They do not call
 * one another; the clock's event and the director's NextScene are registered by name, so scene
 * data can join them.
 */
#include "support/demo/DemoTypes.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

namespace testing_support {

void DemoClock::Describe(engine::TypeBuilder<DemoClock>& t) {
    t.Field("ticks", &DemoClock::ticks).Field("finished", &DemoClock::finished);
}

void DemoClock::OnStart() { StartRoutine(Count()); }

// With ticks at 3 this logs ticks 1, 2 and 3, a second apart, and then raises the event. With 0 or
// less the loop is skipped and the event is raised at once.
engine::Routine DemoClock::Count() {
    for (int i = 1; i <= ticks; ++i) {
        co_await engine::WaitForSeconds{1.0f};
        engine::Log::Debug("demo: tick " + std::to_string(i) + " (routine on " + GetObject().Name() + ")");
    }
    engine::Log::Debug("demo: the clock raises its finished event");
    finished.Raise();
}

void DemoDirector::Describe(engine::TypeBuilder<DemoDirector>& t) {
    t.Field("announceDelay", &DemoDirector::announceDelay)
        .Field("nextScene", &DemoDirector::nextScene)
        .Method("NextScene", &DemoDirector::NextScene)
        .Method("Announce", &DemoDirector::Announce);
}

// The string must match the name registered in Describe, as the call is made by name.
void DemoDirector::OnStart() { Invoke("Announce", announceDelay); }

void DemoDirector::Announce() { engine::Log::Debug("demo: announce (a delayed call by name)"); }

void DemoDirector::NextScene() {
    engine::Log::Debug("demo: loading scene " + nextScene);
    engine::SceneManager::LoadScene(nextScene);
}

void DemoBanner::Describe(engine::TypeBuilder<DemoBanner>& t) { t.Field("text", &DemoBanner::text); }

void DemoBanner::OnEnable() { engine::Log::Debug("demo: shown \"" + text + "\""); }

void DemoQuit::Describe(engine::TypeBuilder<DemoQuit>& t) { t.Field("after", &DemoQuit::after); }

void DemoQuit::OnStart() {
    engine::Log::Debug("demo: scene " + engine::SceneManager::ActiveSceneName() + " started");
    StartRoutine(QuitLater());
}

// Waits in real seconds, unlike the clock's WaitForSeconds, and logs before it asks the
// application to quit.
engine::Routine DemoQuit::QuitLater() {
    co_await engine::WaitForRealSeconds{after};
    engine::Log::Debug("demo: finished, quitting");
    engine::Application::Quit();
}

void RegisterDemoTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<DemoClock, engine::Behaviour>("DemoClock");
    r.RegisterComponent<DemoDirector, engine::Behaviour>("DemoDirector");
    r.RegisterComponent<DemoBanner, engine::Behaviour>("DemoBanner");
    r.RegisterComponent<DemoQuit, engine::Behaviour>("DemoQuit");
}

}  // namespace testing_support
