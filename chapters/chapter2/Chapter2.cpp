/*
 * Plays chapter 2 as a chain of numbered steps that queue dialogue, objectives, hints and camera
 * moves. Starting the scene plays the wake-up, and a delayed routine then writes step 1 and runs
 * it. Of the steps, only step 5 raises the number itself, after a wait whose handle is kept so
 * that a revive can start it again. Dialogue is timed by hand: the delay of a line is the sum of
 * the lengths before it, and the routines wait for matching totals, so a changed length has to be
 * carried through the numbers that follow.
 */
#include "chapters/chapter2/Chapter2.h"

#include <string>

#include "audio/AudioManager.h"
#include "chapters/chapter2/ObjectChapter2.h"
#include "characters/NpcGiveItem.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "platform/Engine.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tweens.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/hazards/LaserRotation.h"
#include "world/lights/LightWarning.h"
#include "world/mechanisms/Elevator.h"

namespace game {

using engine::Tweens;

namespace {
// Step 4 passes this to GetItem and step 5 to ReturnItem; both calls have to name the same item.
constexpr int kHandItem = 5;
constexpr int kLaserTeleport = 8;
constexpr int kStartedMark = 10;
}  // namespace

void Chapter2::Describe(engine::TypeBuilder<Chapter2>& t) {
    t.Field("CutScene1", &Chapter2::CutScene1)
        .Field("objectChapter", &Chapter2::objectChapter)
        .Field("AlienAnimator", &Chapter2::AlienAnimator)
        .Field("ScourellaAnimator", &Chapter2::ScourellaAnimator)
        .Method("Init", &Chapter2::Init)
        .Method("GoToRoomAlienPsychotic", &Chapter2::GoToRoomAlienPsychotic)
        .Method("GoToRoom1", &Chapter2::GoToRoom1)
        .Method("GoToRoom2", &Chapter2::GoToRoom2)
        .Method("GoToRoom3", &Chapter2::GoToRoom3)
        .Method("TakeKeyCard", &Chapter2::TakeKeyCard)
        .Method("OpenDoor", &Chapter2::OpenDoor);
    // The order matters: StartUp writes 1 to reach Step1, and LeaveStepFive raises 5 to 6 to reach
    // Step6. An inserted step shifts the numbers after it, including the literal 5 in
    // CheckStepAfterRevive.
    Steps(t, {&Chapter2::Step1, &Chapter2::Step2, &Chapter2::Step3, &Chapter2::Step4, &Chapter2::Step5,
              &Chapter2::Step6, &Chapter2::Step7, &Chapter2::Step8, &Chapter2::Step9, &Chapter2::Step10,
              &Chapter2::Step11, &Chapter2::Step12});
}

void Chapter2::OnStart() {
    GetIns();
    Init();
}

// ---- opening ----

void Chapter2::Init() {
    // The on-screen controls stay off until StartUp turns them on again, 9 seconds later.
    uiManager->OnControl(false);
    popUpChapter->SetEnabled(true);
    uiManager->conversation->tableReference = tableReference;
    engine::Animator& body = PlayerAnimator();
    // The type is written before the trigger, so the transition that the trigger fires already
    // sees the value 1.
    body.SetInteger(Constant::WakeUpType, 1);
    body.SetTrigger(Constant::IsWakeUp);
    // With four arguments the third is a delay: this line starts after 1 second and lasts 2.6.
    UpdateConversation("CC200", 2.6f, 1, true);
    StartRoutine(StartUp());
    // The last argument names a reward method of PopUpChapter2 as a string, so renaming that
    // method means changing the string here too.
    popUpChapter->SetPopUp(0, "H8", "CB0", "Callback0");
    // Written on each start, so a value stored earlier under this key is replaced by 10.
    engine::Prefs::SetInt("Chapter2", kStartedMark);
}

// The step is written directly: this start does not ask whether the player is dead.
engine::Routine Chapter2::StartUp() {
    co_await engine::WaitForSeconds{kStartUpDelay};
    uiManager->OnControl(true);
    uiManager->ReturnBackScene();
    player->droneController->StartEngine();
    step = 1;
    StepManager();
}

// ---- handlers ----

void Chapter2::GoToRoomAlienPsychotic() { UpdateConversation("CC206", 3.5f, true); }

void Chapter2::GoToRoom1() { UpdateConversation("CC206", 3.5f, true); }

void Chapter2::GoToRoom2() { UpdateConversation("CC207", 4, false); }

void Chapter2::GoToRoom3() { UpdateConversation("CC208", 2.1f, true); }

void Chapter2::TakeKeyCard() { popUpChapter->SetPopUp(1, "H9", "CB0", "Callback0"); }

void Chapter2::OpenDoor() { popUpChapter->SetPopUp(2, "H10", "CB0", "Callback0"); }

// ---- steps ----

void Chapter2::Step1() {
    // The second line starts at 1.6 and the third at 1.6 + 3.4 = 5. That one ends at 5 + 2.9 =
    // 7.9, which is the wait in KeyCard.
    UpdateConversation("CC201", 1.6f, true);
    UpdateConversation("CC202", 3.4f, 1.6f, true);
    UpdateConversation("CC203", 2.9f, 5, true);
    StartRoutine(KeyCard());
}

// Started by Step1 to run beside its dialogue. It leaves the step number alone, so the hand-over
// does not itself move the chapter on.
engine::Routine Chapter2::KeyCard() {
    co_await engine::WaitForSeconds{7.9f};
    UpdateConversation("CC204", 2.2f, true);
    UpdateObjective("OC200", 2);
    engine::Log::Debug("chapter 2: the surgeon hands over the key card");
    objectChapter->surgeonGiveItem->GiveItem();
}

void Chapter2::Step2() {
    // The delays add up the same way: 1.9, then 1.9 + 1.9 = 3.8, then 3.8 + 3.8 = 7.6.
    UpdateConversation("CC209", 1.9f, true);
    UpdateConversation("CC210", 1.9f, 1.9f, true);
    UpdateConversation("CC211", 3.8f, 3.8f, true);
    UpdateConversation("CC212", 1.7f, 7.6f, true);
    UpdateObjective("OC201", 8);
}

// The body's control comes back only once the turn is done; the on-screen controls stay as they are.
void Chapter2::Step3() {
    player->IsControl(false);
    // Camera input and the walk parameter are zeroed by hand, so that the last values do not
    // linger while control is off.
    player->SetCamInput(0);
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    engine::Transform& body = Body();
    // Only the yaw of the look rotation is kept, so a target above or below the body does not tilt
    // it.
    const float yaw = engine::Quaternion::LookRotation(Target(0).Position() - body.Position()).EulerAngles().y;
    // The callback runs a second later, when the chapter may be gone, so it holds a reference it
    // can test instead of a bare `this`.
    engine::Ref<Chapter2> self(this);
    tween = Tweens::Rotate(body, {0, yaw, 0}, 1).OnComplete([self] {
        if (!self) return;
        self->UpdateConversation("CC213", 3, true);
        self->player->IsControl(true);
    });
}

void Chapter2::Step4() {
    UpdateConversation("CC214", 1.4f, true);
    uiManager->objective->Hide();
    player->playerItem->GetItem(kHandItem);
    popUpChapter->SetPopUp(3, "H11", "CB0", "Callback0");
    uiManager->OnRate(true);
}

void Chapter2::Step5() {
    UpdateConversation("CC215", 2.8f, true);
    UpdateConversation("CC216", 4, 2.8f, true);
    UpdateConversation("CC217", 2.5f, 6.8f, true);
    player->playerItem->ReturnItem(kHandItem);
    // The lines end at 6.8 + 2.5 = 9.3 seconds and the wait is 9, so step 6 begins during the last
    // one.
    stepFive_ = StartRoutine(LeaveStepFive());
}

// The delayed step check, held so that a revive can tell whether it still waits.
engine::Routine Chapter2::LeaveStepFive() {
    if (player->isDie) co_return;
    co_await engine::WaitForSeconds{kStepFiveWait};
    if (player->isDie) co_return;
    step += 1;
    StepManager();
}

void Chapter2::CheckStepAfterRevive() {
    if (step != 5) return;
    // The handle is empty until step 5 has run. Without this test a second wait could run beside
    // the first, and the two would take the step from 5 to 7.
    if (stepFive_ && engine::Engine::Current().Routines().IsRunning(stepFive_)) return;
    engine::Log::Debug("chapter 2: step 5 waits again after the revive");
    // The wait starts from its full 9 seconds, not from what was left. The player must already
    // count as alive, since the routine ends at its first isDie check otherwise.
    stepFive_ = StartRoutine(LeaveStepFive());
}

void Chapter2::Step6() {
    engine::Log::Debug("chapter 2: the lawman hands over his item");
    objectChapter->varnholtGiveItem->GiveItem();
}

void Chapter2::Step7() { UpdateConversation("CC218", 1.9f, true); }

void Chapter2::Step8() {
    UpdateConversation("CC219", 1.3f, true);
    popUpChapter->SetPopUp(4, "H12", "CB0", "Callback0");
    // Both figures are made active one step ahead of Surgery, which enables their animators and
    // plays the timeline.
    ScourellaAnimator->GetObject().SetActive(true);
    AlienAnimator->GetObject().SetActive(true);
}

void Chapter2::Step9() {
    // Surgery gives the controls back at its end, so a new early exit from that routine would
    // leave the player frozen.
    Freeze();
    engine::Transform& target = Target(1);
    tween = Tweens::Rotate(Camera(), target.EulerAngles(), 0.5f);
    Tweens::Move(Camera(), target.Position(), 0.5f);
    StartRoutine(Surgery());
}

engine::Routine Chapter2::Surgery() {
    engine::Log::Debug("chapter 2: the surgery cut-scene begins");
    ScourellaAnimator->SetEnabled(true);
    AlienAnimator->SetEnabled(true);
    CutScene1->Play();
    // Matches the half-second camera move of Step9, so the dialogue begins with the view in place.
    co_await engine::WaitForSeconds{0.5f};
    UpdateConversation("CC220", 3.5f, true);
    UpdateConversation("CC221", 2.5f, 3.5f, true);
    UpdateConversation("CC222", 4.5f, 6, true);
    UpdateConversation("CC223", 2.5f, 10.5f, true);
    // The last line ends at 10.5 + 2.5 = 13, so the sound and the shake come as the talk stops.
    co_await engine::WaitForSeconds{13};
    PlaySound(std::string(Constant::killplayer));
    player->playerController->cameracontrol->ShakeCam({15, 0, 15}, 1, 10);
    co_await engine::WaitForSeconds{1};
    PlaySound(std::string(Constant::surgery));
    ScourellaAnimator->SetInteger(Constant::ActionType, 2);
    ScourellaAnimator->SetTrigger(Constant::IsAction);
    co_await engine::WaitForSeconds{3};
    UpdateConversation("CC224", 2.3f, true);
    tween = Tweens::Rotate(Body(), {0, 90, 0}, 0.5f);
    Tweens::LocalMove(Camera(), {0, player->playerController->height, 0}, 0.5f);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    // As long as the three tweens above, so control returns only when body and camera have
    // settled.
    co_await engine::WaitForSeconds{0.5f};
    ControlsBack();
    engine::Log::Debug("chapter 2: the surgery cut-scene is over");
}

void Chapter2::Step10() {
    UpdateConversation("CC225", 2.9f, true);
    UpdateConversation("CC226", 2.3f, 2.9f, true);
    UpdateObjective("OC202", 5);
    pointManager->indexTeleport = kLaserTeleport;
    ObjectChapter2& objects = *objectChapter;
    // Step 11 reverses this call and the warning below.
    objects.laserRotation->SetActive(true);
    objects.lightWarning->Warning();
    popUpChapter->SetPopUp(5, "H13", "CB5", "Callback2");
}

void Chapter2::Step11() {
    UpdateConversation("CC227", 2.7f, true);
    uiManager->objective->Hide();
    ObjectChapter2& objects = *objectChapter;
    objects.laserRotation->SetActive(false);
    objects.lightWarning->FinishWarning();
    uiManager->OnRate(true);
}

// The on-screen controls go, the body's control stays; the complete screen follows at once.
void Chapter2::Step12() {
    uiManager->OnControl(false);
    player->SetCamInput(0);
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    // Nothing waits for this turn: the lift and the complete screen are started while the tweens
    // still run.
    tween = Tweens::Rotate(Body(), {0, 180, 0}, 0.5f);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    engine::Log::Debug("chapter 2: the lift goes up");
    engine::At(objectChapter->elevators, 0)->MoveToTarget(0);
    uiManager->OnComplete();
}

}  // namespace game
