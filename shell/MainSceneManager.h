#pragma once
// The menu's controller: applies the stored settings when the menu starts, shows the banner,
// sets the frame rate, and holds the buttons' operations (continue, open a chapter, back to the
// menu, quit, store the look sensitivity).
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class Intro;
class LoadChapter;
class Setting;

class MainSceneManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MainSceneManager>& t);

    static inline engine::Ref<MainSceneManager> ins;
    static constexpr int kChapters = 4;

    void OnCreate() override;
    void OnStart() override;

    // The chapter under "currentChapter", or 1 when none (or no chapter's number) is stored.
    void Continue();
    // Chapter 1 goes through the intro; the others behind the black fade, one second later.
    void Loadchapter(int index);
    void LoadMainScene();
    void QuitGame();
    void SetSensitivity();

    engine::Ref<LoadChapter> loadChapter;
    engine::Ref<engine::Object> languegeManager;  // read by nothing here
    engine::Ref<Setting> setting;
    engine::Ref<Intro> intro;
    engine::Ref<engine::Animator> blackSceneAnim;
    engine::Ref<engine::AudioSource> audioSource;

    float Sensitivity() const { return sensitivity_; }

private:
    float sensitivity_ = 0;  // a copy of the stored value; read by nothing
};

}  // namespace game
