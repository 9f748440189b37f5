#pragma once
// The script of the scene "Chapter4": the wake-up on the floor, the kicked remote and the drone,
// the stand-up, the alien's entrance and chase, Wozzle's hammer, the creature's cut-scene with
// its escape deadline, the giant fight on the gun rig, and the ending.
#include "core/ChapterManager.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class TimelinePlayer;
}  // namespace engine

namespace game {

class ObjectChapter4;
class WozzleControl;
class AlienControl;
class BrakkaControl;
class BrakkaGiantControl;
class NpcControl;

class Chapter4 : public ChapterManager {
public:
    static void Describe(engine::TypeBuilder<Chapter4>& t);

    void OnStart() override;

    void Init();

    // Handlers bound to scene events.
    void ShakeCam();
    // A cut-scene already running goes on beside the new one; only the new one is held.
    void CutSceneBrakka();
    void BrakkaGiantSprayed();
    void BrakkaGiantTakeDameFire();
    void BrakkaGiantTakeDameElectric();

    // Stops the creature cut-scene's escape deadline and growth, so that a revive in the
    // creature's room starts from a creature of its first size with no ceiling pending.
    void StopCreatureCutScene();

    engine::Ref<engine::TimelinePlayer> CutScene1;
    engine::Ref<engine::TimelinePlayer> CutScene2;
    engine::Ref<engine::TimelinePlayer> CutScene3;
    engine::Ref<engine::TimelinePlayer> CutScene4;
    engine::Ref<ObjectChapter4> objectChapter;
    engine::Ref<WozzleControl> wozzleControl;
    engine::Ref<AlienControl> alienControl;
    engine::Ref<BrakkaControl> brakkaControl;
    engine::Ref<BrakkaGiantControl> brakkaGiantControl;
    engine::Ref<NpcControl> quillomenaControl;
    engine::Ref<NpcControl> mirrockControl;
    bool isGetOutRoom = false;
    bool isSprayed = false;
    engine::TweenHandle tween;
    // The hammer routine, the walk routine or the creature cut-scene, whichever started last.
    engine::RoutineHandle heldRoutine;
    // The latest creature cut-scene's escape deadline and growth.
    engine::RoutineHandle escapeDeadline;
    engine::TweenHandle growthTween;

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
    void Step13();
    void Step14();
    void Step15();
    void Step16();
    void Step17();
    void Step18();

    void WozzleTo(int index, bool turn = true);
    void WozzleBlow();
    // The body's yaw-only turn that faces the point from where it stands.
    float YawTowards(engine::Vector3 point);

    engine::Routine WakeUp();
    engine::Routine Kick();
    engine::Routine StandUp();
    engine::Routine AlienEntrance();
    engine::Routine HammerPickUp();
    engine::Routine Hammer();
    engine::Routine WalkIn();
    engine::Routine CreatureCutScene();
    engine::Routine EscapeDeadline();
    engine::Routine GiantCutScene();
    engine::Routine DeathCutScene();
    engine::Routine Completion();
};

}  // namespace game
