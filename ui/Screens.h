#pragma once
// The small screen components of the heads-up display: the pause panel and death screen markers,
// the chapter-complete screen, the black fader and the debug interface toggle.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class UIManager;

class Pause : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Pause>&) {}
};

class DeadUI : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DeadUI>& t);
    // Bound to a button in the scene; the revive itself goes through UIManager.Revive.
    void Rivive() {}
};

// The chapter-complete screen: its title shows when it opens; 5 seconds later the game moves on to
// the next chapter, or, after the last one, shows the final panel with the game stopped.
class Complete : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Complete>& t);

    void ChapterComplete();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> popUp;
    engine::Ref<engine::Object> title;

private:
    engine::Routine CompleteRoutine();
};

// The full-screen black fader.
class BlackScene : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BlackScene>& t);

    void OnStart() override;

    // The colour argument is not used: the fader is always opaque white, tinted by its animation.
    void SetColor(engine::Color color);
    void SetSpeed(float speed);
    void TurnOn();
    void TurnOff();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> image;

private:
    void PlayState(const std::string& state);
};

// Debug button that shows and hides the whole interface.
class Tool : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Tool>& t);

    void OnUi();

    engine::Ref<UIManager> UI;
    engine::Ref<engine::Object> checkUI;
    bool isUi = false;
};

}  // namespace game
