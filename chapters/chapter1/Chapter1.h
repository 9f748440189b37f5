#pragma once
// The script of the scene "Chapter1": the controls tutorial on a first play, two batteries that
// start the drone, four element stones, the diving suit, the creature's reveal and chase, and an
// ending cut-scene that completes the chapter.
#include "core/ChapterManager.h"
#include "platform/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class TimelinePlayer;
}

namespace game {

class ObjectChapter1;
class BrakkaControl;
class NpcControl;
class Tutorial;

class Chapter1 : public ChapterManager {
public:
    static void Describe(engine::TypeBuilder<Chapter1>& t);

    void OnStart() override;

    void Init();
    void CheckTutorial();
    void OnIndicator(bool isActive);

    // Handlers bound to scene events.
    void FindBaterry();
    void InTheTreeRoom(bool isInside);
    void GotoWaterRoom();
    void GotoFireRoom();
    void GotoWoodRoom();
    void GotoLightRoom();
    void GetOutLightRoom();
    void WearDivingsuit();
    void GetOutSwimmingPool(engine::Ref<engine::Transform> pos);
    void UnwearDivingsuit();
    void TakeWaterStone();
    void TakeFireStone();
    void TakeWoodStone();
    void TakeLightStone();
    void AttachWaterStone();
    void AttachFireStone();
    void AttachWoodStone();
    void AttachLightStone();
    void CheckNumberOfStonesAttached();
    void NearZipLine();

    engine::Ref<engine::TimelinePlayer> CutScene1;
    engine::Ref<ObjectChapter1> objectChapter;
    engine::Ref<BrakkaControl> brakkaControl;
    engine::Ref<NpcControl> scourellaControl;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<engine::Object> indicator;
    bool takeWaterStone = false;
    int numberOfStonesAttached = 0;
    int numberBattery = 0;
    engine::TweenHandle tween;
    bool takeAllBaterry = false;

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

    void SecondBattery();

    engine::Routine StartUp();
    engine::Routine SuitUp();
    engine::Routine ControlsLater(float wait);
    engine::Routine Ending();
};

}  // namespace game
