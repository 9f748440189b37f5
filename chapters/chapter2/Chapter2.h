#pragma once
// The script of the scene "Chapter2": a wake-up, a surgeon's key card, a run of rooms, the
// lawman's hand-over, a surgery cut-scene, the laser room with its alarm and keypad, and the lift
// that ends the chapter.
#include "core/ChapterManager.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class TimelinePlayer;
}  // namespace engine

namespace game {

class ObjectChapter2;

class Chapter2 : public ChapterManager {
public:
    static constexpr float kStartUpDelay = 9;
    static constexpr float kStepFiveWait = 9;

    static void Describe(engine::TypeBuilder<Chapter2>& t);

    void OnStart() override;
    void Init();

    // Handlers bound to scene events.
    void GoToRoomAlienPsychotic();
    void GoToRoom1();
    void GoToRoom2();
    void GoToRoom3();
    void TakeKeyCard();
    void OpenDoor();

    // For the respawn handlers: a death while step 5 waited to move on left the chapter there,
    // so the wait starts again; while it still runs, nothing changes.
    void CheckStepAfterRevive();

    engine::Ref<engine::TimelinePlayer> CutScene1;
    engine::Ref<ObjectChapter2> objectChapter;
    engine::Ref<engine::Animator> AlienAnimator;
    engine::Ref<engine::Animator> ScourellaAnimator;
    engine::TweenHandle tween;

private:
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Step8();
    void Step9();
    void Step10();
    void Step11();
    void Step12();

    engine::Routine StartUp();
    engine::Routine KeyCard();
    engine::Routine Surgery();
    engine::Routine LeaveStepFive();

    engine::RoutineHandle stepFive_;
};

}  // namespace game
