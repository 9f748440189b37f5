/*
 * Runs the chapter's story from two sides: handlers that scene events call by name, and numbered
 * steps that follow one another. OnStart leads to Init, which tells a first play from a replay by
 * a saved key and leaves the controls to the StartUp routine. The handlers keep the progress, such
 * as the battery and stone counts, and call SetStep when enough has happened. Steps freeze the
 * player, fly the camera and give the controls back, sharing one tween handle. Scenes with pauses
 * run as routines, where the order of actions matters.
 */
#include "chapters/chapter1/Chapter1.h"

#include <string>

#include "audio/AudioManager.h"
#include "chapters/chapter1/ObjectChapter1.h"
#include "chapters/chapter1/Tutorial.h"
#include "characters/BrakkaControl.h"
#include "characters/NpcControl.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraInputHandle.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/breakables/Glass.h"
#include "world/lights/LightControl.h"

namespace game {

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float kStartUpDelay = 2;
constexpr int kBatteryGroup = 1;
constexpr int kBatteries = 2;
constexpr int kStones = 4;
}  // namespace

void Chapter1::Describe(engine::TypeBuilder<Chapter1>& t) {
    t.Field("CutScene1", &Chapter1::CutScene1)
        .Field("objectChapter", &Chapter1::objectChapter)
        .Field("brakkaControl", &Chapter1::brakkaControl)
        .Field("scourellaControl", &Chapter1::scourellaControl)
        .Field("tutorial", &Chapter1::tutorial)
        .Field("indicator", &Chapter1::indicator)
        .Field("takeWaterStone", &Chapter1::takeWaterStone)
        .Field("numberOfStonesAttached", &Chapter1::numberOfStonesAttached)
        .Field("numberBattery", &Chapter1::numberBattery)
        .Field("takeAllBaterry", &Chapter1::takeAllBaterry)
        .Method("Init", &Chapter1::Init)
        .Method("CheckTutorial", &Chapter1::CheckTutorial)
        .Method("OnIndicator", &Chapter1::OnIndicator)
        .Method("FindBaterry", &Chapter1::FindBaterry)
        .Method("InTheTreeRoom", &Chapter1::InTheTreeRoom)
        .Method("GotoWaterRoom", &Chapter1::GotoWaterRoom)
        .Method("GotoFireRoom", &Chapter1::GotoFireRoom)
        .Method("GotoWoodRoom", &Chapter1::GotoWoodRoom)
        .Method("GotoLightRoom", &Chapter1::GotoLightRoom)
        .Method("GetOutLightRoom", &Chapter1::GetOutLightRoom)
        .Method("WearDivingsuit", &Chapter1::WearDivingsuit)
        .Method("GetOutSwimmingPool", &Chapter1::GetOutSwimmingPool)
        .Method("UnwearDivingsuit", &Chapter1::UnwearDivingsuit)
        .Method("TakeWaterStone", &Chapter1::TakeWaterStone)
        .Method("TakeFireStone", &Chapter1::TakeFireStone)
        .Method("TakeWoodStone", &Chapter1::TakeWoodStone)
        .Method("TakeLightStone", &Chapter1::TakeLightStone)
        .Method("AttachWaterStone", &Chapter1::AttachWaterStone)
        .Method("AttachFireStone", &Chapter1::AttachFireStone)
        .Method("AttachWoodStone", &Chapter1::AttachWoodStone)
        .Method("AttachLightStone", &Chapter1::AttachLightStone)
        .Method("CheckNumberOfStonesAttached", &Chapter1::CheckNumberOfStonesAttached)
        .Method("NearZipLine", &Chapter1::NearZipLine);
    // Story order, Step1 first. A step put in the middle would shift the numbers that callers
    // pass, such as SetStep(4) and SetStep(7) here and SetStep(1) in Tutorial.
    Steps(t, {&Chapter1::Step1, &Chapter1::Step2, &Chapter1::Step3, &Chapter1::Step4, &Chapter1::Step5,
              &Chapter1::Step6, &Chapter1::Step7, &Chapter1::Step8, &Chapter1::Step9, &Chapter1::Step10,
              &Chapter1::Step11});
}

void Chapter1::OnStart() {
    // Init and CheckTutorial go straight through uiManager, popUpChapter and pointManager, so
    // GetIns has to run before them.
    GetIns();
    Init();
}

// ---- opening ----

void Chapter1::Init() {
    CheckTutorial();
    uiManager->conversation->tableReference = tableReference;
    uiManager->OnDroneControl(false);
    StartRoutine(StartUp());
    // The last string must match a method name registered in PopUpChapter1::Describe, since the
    // reward is run by name.
    popUpChapter->SetPopUp(0, "H0", "CB0", "Callback0");
}

// Only the presence of the saved key counts, not its value; Tutorial::FinishPickUp writes it. With
// the key, the controls stay off until StartUp and hint offers are enabled at once. Without it,
// the tutorial object comes on, the first checkpoint object goes off, and the offers wait for
// Tutorial::Step5.
void Chapter1::CheckTutorial() {
    if (engine::Prefs::HasKey(Constant::isTutorial)) {
        uiManager->OnControl(false);
        popUpChapter->SetEnabled(true);
        return;
    }
    tutorial->GetObject().SetActive(true);
    engine::At(pointManager->checkPoint, 0)->SetActive(false);
    uiManager->OnUI(false);
    // Touch look stays on while the rest of the interface waits for the tutorial.
    uiManager->cameraInputHandle->SetEnabled(true);
}

// Must test the same key as CheckTutorial. A returning player gets back the controls turned off
// there; on a first play Tutorial::Step0 takes over, on the object activated before the wait.
engine::Routine Chapter1::StartUp() {
    co_await engine::WaitForSeconds{kStartUpDelay};
    if (engine::Prefs::HasKey(Constant::isTutorial))
        uiManager->OnControl(true);
    else
        tutorial->Step0();
    uiManager->ReturnBackScene();
}

void Chapter1::OnIndicator(bool isActive) { indicator->SetActive(isActive); }

// ---- batteries ----

void Chapter1::FindBaterry() {
    // Set by PopUpChapter1::Callback1 when the reward collects the group. The first call after
    // that takes the count straight to 2, later ones return. With one battery found before the
    // reward, the count goes from 1 to 2 and SecondBattery runs once, however many calls follow.
    if (takeAllBaterry) {
        if (numberBattery == kBatteries) return;
        numberBattery = kBatteries;
        SecondBattery();
        return;
    }
    numberBattery += 1;
    if (numberBattery != kBatteries) {
        UpdateConversation("CC102", 2.1f, true);
        return;
    }
    SecondBattery();
}

void Chapter1::SecondBattery() {
    UpdateConversation("CC103", 1.6f, true);
    uiManager->objective->Hide();
    player->droneController->StartEngine();
    UIManager::ins->OnTutorialDroneControl(true);
    popUpChapter->SetPopUp(1, "H0", "CB0", "Callback0");
}

// ---- rooms ----

void Chapter1::InTheTreeRoom(bool isInside) {
    if (isInside)
        audioManager->PlayMusic(4, 0.75f);
    else
        audioManager->ResetMusic(1);
}

void Chapter1::GotoWaterRoom() {
    UpdateConversation("CC105", 2, true);
    popUpChapter->SetPopUp(2, "H2", "CB2", "Callback0");
}

void Chapter1::GotoFireRoom() {
    UpdateConversation("CC108", 2.9f, true);
    popUpChapter->SetPopUp(5, "H3", "CB3", "Callback2");
}

void Chapter1::GotoWoodRoom() {
    UpdateConversation("CC116", 3.3f, true);
    popUpChapter->SetPopUp(4, "H5", "CB0", "Callback0");
}

void Chapter1::GotoLightRoom() {
    UpdateConversation("CC112", 2.8f, true);
    popUpChapter->SetPopUp(3, "H4", "CB0", "Callback0");
}

// Before the reveal the creature is hidden and has nowhere to go back from.
void Chapter1::GetOutLightRoom() {
    if (!brakkaControl->GetObject().ActiveInHierarchy()) return;
    brakkaControl->Stop();
    brakkaControl->MoveToTarget(0, false);
    audioManager->ResetMusic(2);
}

void Chapter1::NearZipLine() { UpdateConversation("CC117", 2, true); }

// ---- diving suit ----

void Chapter1::WearDivingsuit() {
    // Zeroing the walk parameter keeps the animator from walking on while the controls are off.
    // Item 0, the suit's overlay and OnPLayerControl stay as set here until UnwearDivingsuit; the
    // general controls and the offers come back in SuitUp after 1.5 + 1 = 2.5 seconds.
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    uiManager->OnControl(false);
    uiManager->blackSceneAnim->GetObject().SetActive(true);
    uiManager->OnPLayerControl(false);
    player->playerItem->ReturnItem(0);
    objectChapter->DivingsuitUI->SetActive(true);
    player->SetCamInput(0);
    popUpChapter->CanDisplayPopUp(false);
    StartRoutine(SuitUp());
}

engine::Routine Chapter1::SuitUp() {
    PlaySound(std::string(Constant::suitup));
    co_await engine::WaitForSeconds{1.5f};
    uiManager->blackSceneAnim->Play(Constant::TurnOff);
    co_await engine::WaitForSeconds{1};
    uiManager->OnControl(true);
    uiManager->ReturnBackScene();
    // No wait separates this from OnControl(true), so the player cannot walk into a live kill
    // volume with the suit on. UnwearDivingsuit turns it back on.
    objectChapter->deadZone->SetActive(false);
    popUpChapter->CanDisplayPopUp(true);
}

// pos must be set, as it is read at once. The player is moved there as the climb starts, and
// ControlsLater returns the controls after 4 seconds. Without the water stone the suit stays on,
// so the player can dive again.
void Chapter1::GetOutSwimmingPool(engine::Ref<engine::Transform> pos) {
    PlayerAnimator().Play("Climb");
    uiManager->OnControl(false);
    player->SetCamInput(0);
    player->PlayerTeleport(pos->Position(), pos->Rotation());
    Camera().SetLocalRotation(engine::Quaternion::Identity());
    StartRoutine(ControlsLater(4));
    if (takeWaterStone) UnwearDivingsuit();
}

engine::Routine Chapter1::ControlsLater(float wait) {
    co_await engine::WaitForSeconds{wait};
    uiManager->OnControl(true);
}

void Chapter1::UnwearDivingsuit() {
    objectChapter->DivingsuitUI->SetActive(false);
    uiManager->OnPLayerControl(true);
    // The walking buttons come back with the suit off; the drone's only once its engine runs.
    if (numberBattery < kBatteries) uiManager->OnDroneControl(false);
    player->playerItem->GetItem(0);
    objectChapter->deadZone->SetActive(true);
}

// ---- stones ----

void Chapter1::TakeWaterStone() {
    // Read by GetOutSwimmingPool: it decides whether climbing out also takes the suit off.
    takeWaterStone = true;
    UpdateConversation("CC106", 2, 5, true);
    popUpChapter->SetPopUp(1, "H0", "CB0", "Callback0");
}

void Chapter1::TakeFireStone() {
    UpdateConversation("CC109", 1.7f, true);
    UpdateConversation("CC110", 3, 1.8f, true);
    popUpChapter->SetPopUp(1, "H0", "CB0", "Callback0");
}

void Chapter1::TakeWoodStone() { popUpChapter->SetPopUp(1, "H0", "CB0", "Callback0"); }

void Chapter1::TakeLightStone() {
    UpdateConversation("CC114", 2.9f, true);
    popUpChapter->SetPopUp(1, "H0", "CB0", "Callback0");
    SetStep(4);
}

void Chapter1::AttachWaterStone() {
    UpdateConversation("CC107", 1, true);
    CheckNumberOfStonesAttached();
}

void Chapter1::AttachFireStone() {
    UpdateConversation("CC111", 2.1f, true);
    CheckNumberOfStonesAttached();
}

void Chapter1::AttachWoodStone() {
    UpdateConversation("CC118", 1, true);
    CheckNumberOfStonesAttached();
}

void Chapter1::AttachLightStone() {
    UpdateConversation("CC115", 1.4f, true);
    CheckNumberOfStonesAttached();
}

// Counts calls, not which stone was attached, so each Attach handler must fire once per stone. The
// order is free: the first three calls take the count to 3 and only play the sound, the fourth
// makes it 4 and asks for step 7.
void Chapter1::CheckNumberOfStonesAttached() {
    numberOfStonesAttached += 1;
    PlaySound(std::string(Constant::attachstone));
    if (numberOfStonesAttached >= kStones) SetStep(7);
}

// ---- steps ----

void Chapter1::Step1() { UpdateConversation("CC100", 2.5f, true); }

void Chapter1::Step2() {
    UpdateConversation("CC101", 3, true);
    UpdateObjective("OC100", 2);
    objectChapter->GetItems(kBatteryGroup);
    popUpChapter->SetPopUp(0, "H0", "CB1", "Callback1");
}

void Chapter1::Step3() {
    UpdateConversation("CC104", 3.5f, 1, true);
    UpdateObjective("OC101", 2);
}

// The creature's reveal: the camera flies to its pose.
void Chapter1::Step4() {
    // The creature is made active before its animator is used, and the action number is set before
    // the trigger so that the transition reads the right one.
    Freeze();
    brakkaControl->GetObject().SetActive(true);
    brakkaControl->animator->SetInteger(Constant::ActionType, 0);
    brakkaControl->animator->SetTrigger(Constant::IsAction);
    engine::Transform& target = Target(0);
    // Only the move goes into tween, for Step5 to kill; the rotation has the same one-second
    // length and is not held.
    tween = Tweens::Move(Camera(), target.Position(), 1);
    Tweens::Rotate(Camera(), target.EulerAngles(), 1);
    CheckStep(3);
}

void Chapter1::Step5() {
    // Ends a camera flight that might still be running, since it would pull against the local move
    // below. Step4 moved the camera away from the body; the local move and rotation bring it back
    // to the controller's height.
    tween.Kill();
    tween = Tweens::Rotate(Body(), {0, -90, 0}, 1);
    Tweens::LocalMove(Camera(), {0, player->playerController->height, 0}, 0.5f);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    CheckStep(1);
}

void Chapter1::Step6() {
    UpdateConversation("CC113", 3.6f, true);
    engine::At(pointManager->checkPoint, 11)->SetActive(true);
    ControlsBack();
    brakkaControl->Chase();
    audioManager->PlayMusic(2, 1);
}

void Chapter1::Step7() {
    uiManager->objective->Hide();
    Freeze();
    popUpChapter->SetPopUp(6, "H6", "CB0", "Callback0");
    CheckStep(1.25f);
}

// The player turns to the lamp, which lights when the turn is done.
void Chapter1::Step8() {
    UpdateConversation("CC119", 3.9f, true);
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    engine::Transform& body = Body();
    const float yaw = engine::Quaternion::LookRotation(Target(1).Position() - body.Position()).EulerAngles().y;
    engine::Ref<Chapter1> self(this);
    // The handle kept in tween is the camera's, so the Kill in Step9 does not cut this turn short
    // and lose the callback that lights the lamp. The callback holds a Ref and tests it because
    // the chapter may be gone when the turn ends.
    Tweens::Rotate(body, {0, yaw, 0}, 1).OnComplete([self] {
        if (!self) return;
        self->objectChapter->lightElevator->TurnOn();
        self->UpdateConversation("CC119", 3.8f, true);
    });
    CheckStep(2);
}

void Chapter1::Step9() {
    tween.Kill();
    ControlsBack();
    objectChapter->sensor->m_collider->SetEnabled(true);
    UpdateObjective("OC102");
}

void Chapter1::Step10() {
    popUpChapter->SetPopUp(7, "H7", "CB0", "Callback0");
    uiManager->OnRate(true);
}

void Chapter1::Step11() {
    scourellaControl->GetObject().SetActive(true);
    Freeze();
    engine::Transform& target = Target(2);
    tween = Tweens::Rotate(Camera(), target.EulerAngles(), 0.5f);
    Tweens::Move(Camera(), target.Position(), 0.5f);
    popUpChapter->StopDisplayPopUp();
    StartRoutine(Ending());
}

// The waits add up from the start: the gesture at 0.5 s, when the camera flight of Step11 is due
// to end, the fade to black at 1.5, the cut-scene at 3.5, OnComplete at 5.5 and the glass at 6.35.
engine::Routine Chapter1::Ending() {
    UpdateConversation("CC120", 2.5f, true);
    co_await engine::WaitForSeconds{0.5f};
    scourellaControl->animator->SetInteger(Constant::ActionType, 0);
    scourellaControl->animator->SetTrigger(Constant::IsAction);
    co_await engine::WaitForSeconds{1};
    engine::Animator& black = *uiManager->blackSceneAnim;
    black.GetObject().SetActive(true);
    // Not set back afterwards, so the TurnOff below also plays at half speed.
    black.speed = 0.5f;
    black.Play(Constant::TurnOn);
    co_await engine::WaitForSeconds{2};
    uiManager->blackSceneAnim->Play(Constant::TurnOff);
    CutScene1->Play();
    UpdateConversation("CC121", 1.5f, 0.5f, true);
    co_await engine::WaitForSeconds{2};
    uiManager->OnComplete();
    co_await engine::WaitForSeconds{0.85f};
    objectChapter->glass->BreakIt();
}

}  // namespace game
