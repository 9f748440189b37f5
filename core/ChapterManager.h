#pragma once
// Base of the chapter scripts: the current step, by-name step dispatch ("Step" + n), the
// delayed step check, the step registration, and the helpers every chapter's steps share.
#include <initializer_list>
#include <string>
#include <type_traits>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/TableReference.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class ReviveManager;
class PointManager;
class AudioManager;
class PopUpChapter;
class Player;
class UIManager;

class ChapterManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ChapterManager>& t);

    void GetIns();
    void SetStep(int step);
    // Runs "Step" + step by name through a zero-delay invoke: never inside this call.
    virtual void StepManager();
    void CheckStep(float time);

    void UpdateConversation(std::string key, bool isAudio);
    void UpdateConversation(std::string key, float timedelay, bool isAudio);
    void UpdateConversation(std::string key, float timedelay, float waitTime, bool isAudio);
    void UpdateObjective(std::string key);
    void UpdateObjective(std::string key, float waitTime);
    void HideObjective(float waiTime);
    void PlaySound(std::string name);

    engine::TableReference tableReference;
    engine::Ref<ReviveManager> reviveManager;
    engine::Ref<PointManager> pointManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<PopUpChapter> popUpChapter;
    engine::Ref<Player> player;
    engine::Ref<UIManager> uiManager;
    int step = 0;
    // How many steps the chapter has (Step1 .. StepN, run by name): the content check asks for
    // each, since the code that sets them cannot be read. A script that registers its steps with
    // `Steps` starts with their count; 0: not declared.
    int steps = 0;

    // The player's walking (or flying) and looking stopped and the on-screen controls hidden; the
    // chapter's steps and its revive handlers share them.
    void Freeze();
    void ControlsBack();
    // The player's look camera, its walking body, `PointManager.playerTarget[index]` and the
    // body's animator.
    engine::Transform& Camera();
    engine::Transform& Body();
    engine::Transform& Target(int index);
    engine::Animator& PlayerAnimator();

protected:
    // Registers the chapter's steps as Step1 .. StepN in the order given, and has every new
    // instance declare those N `steps`: one call in `Describe` names them all.
    template <class T>
    static void Steps(engine::TypeBuilder<T>& t, std::initializer_list<void (T::*)()> list);

private:
    engine::Routine DelayedStepCheck(float time);
    engine::Routine ConversationLater(std::string key, float timedelay, float waitTime, bool isAudio);
    engine::Routine ObjectiveLater(std::string key, float waitTime);
    engine::Routine HideObjectiveLater(float waitTime);
    void HideObjectiveNow();
};

template <class T>
void ChapterManager::Steps(engine::TypeBuilder<T>& t, std::initializer_list<void (T::*)()> list) {
    static_assert(std::is_base_of_v<ChapterManager, T> && !std::is_abstract_v<T>);
    int n = 0;
    for (void (T::*step)() : list) t.Method("Step" + std::to_string(++n), step);
    engine::TypeInfo& info = t.Info();
    info.create = [create = info.create, n] {
        void* made = create();
        static_cast<T*>(static_cast<engine::Component*>(made))->steps = n;
        return made;
    };
}

}  // namespace game
