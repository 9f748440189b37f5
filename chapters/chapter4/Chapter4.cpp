/*
 * Plays chapter 4's story as numbered steps, many of which start a routine that spaces out lines,
 * sounds and movement. Nothing here waits for a tween, a timeline or a character's walk to finish:
 * fixed waits alone keep them together, so a changed duration needs its wait changed too. A scene
 * that takes over the view freezes the player and later gives control back; usually the body takes
 * the yaw and the camera only a local pitch. Steps, routines and scene handlers share the step
 * number, isGetOutRoom and the gun system's isFighting flag.
 */
#include "chapters/chapter4/Chapter4.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "chapters/chapter4/ObjectChapter4.h"
#include "characters/AlienControl.h"
#include "characters/BrakkaControl.h"
#include "characters/BrakkaGiantControl.h"
#include "characters/GunSystemManager.h"
#include "characters/NpcControl.h"
#include "characters/WozzleControl.h"
#include "characters/WozzleKickRemote.h"
#include "characters/WozzlePickupHammer.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/InputControl.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavAgent.h"
#include "platform/tween/Tweens.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/breakables/Broken.h"
#include "world/doors/Door.h"
#include "world/hazards/CeilingBroken.h"

namespace game {

using engine::Tweens;
using engine::Vector3;
using engine::WaitForSeconds;

namespace {
constexpr float kLyingHeight = 1.5f;
constexpr float kLyingPitch = 60;
// Seconds shared by the creature's growth, the camera shake and the ceiling deadline. The shake
// and the deadline start one second after the growth, so the creature reaches full size at 7.5 and
// the ceiling comes down at about 8.5, counted from the start of the growth.
constexpr float kEscapeTime = 7.5f;
constexpr float kGrownScale = 2.8f;
constexpr float kGiantSink = 50;
constexpr int kFireGroup = 0;
constexpr int kElectricGroup = 1;
}  // namespace

void Chapter4::Describe(engine::TypeBuilder<Chapter4>& t) {
    t.Field("CutScene1", &Chapter4::CutScene1)
        .Field("CutScene2", &Chapter4::CutScene2)
        .Field("CutScene3", &Chapter4::CutScene3)
        .Field("CutScene4", &Chapter4::CutScene4)
        .Field("objectChapter", &Chapter4::objectChapter)
        .Field("wozzleControl", &Chapter4::wozzleControl)
        .Field("alienControl", &Chapter4::alienControl)
        .Field("brakkaControl", &Chapter4::brakkaControl)
        .Field("brakkaGiantControl", &Chapter4::brakkaGiantControl)
        .Field("quillomenaControl", &Chapter4::quillomenaControl)
        .Field("mirrockControl", &Chapter4::mirrockControl)
        .Field("isGetOutRoom", &Chapter4::isGetOutRoom)
        .Field("isSprayed", &Chapter4::isSprayed)
        .Method("Init", &Chapter4::Init)
        .Method("ShakeCam", &Chapter4::ShakeCam)
        .Method("CutSceneBrakka", &Chapter4::CutSceneBrakka)
        .Method("BrakkaGiantSprayed", &Chapter4::BrakkaGiantSprayed)
        .Method("BrakkaGiantTakeDameFire", &Chapter4::BrakkaGiantTakeDameFire)
        .Method("BrakkaGiantTakeDameElectric", &Chapter4::BrakkaGiantTakeDameElectric);
    // Kept in number order, because the code also uses the numbers as values: AlienEntrance writes
    // 8 to step and GiantCutScene compares step with 16. A step put in the middle shifts those
    // values, and the scene's own numbering with them.
    Steps(t, {&Chapter4::Step1, &Chapter4::Step2, &Chapter4::Step3, &Chapter4::Step4, &Chapter4::Step5,
              &Chapter4::Step6, &Chapter4::Step7, &Chapter4::Step8, &Chapter4::Step9, &Chapter4::Step10,
              &Chapter4::Step11, &Chapter4::Step12, &Chapter4::Step13, &Chapter4::Step14, &Chapter4::Step15,
              &Chapter4::Step16, &Chapter4::Step17, &Chapter4::Step18});
}

void Chapter4::OnStart() {
    // Comes before Init, which uses uiManager, player and popUpChapter from its first lines.
    GetIns();
    Init();
}

// ---- opening ----

void Chapter4::Init() {
    uiManager->OnControl(false);
    player->IsControl(false);
    popUpChapter->SetEnabled(true);
    // Set before WakeUp is started, since that routine opens with a line of conversation.
    uiManager->conversation->tableReference = tableReference;
    uiManager->OnDroneControl(false);
    player->playerController->canControl = false;
    // Lying on the floor: low and looking down at it.
    Camera().SetLocalPosition({0, kLyingHeight, 0});
    Camera().SetLocalRotation(engine::Quaternion::Euler(kLyingPitch, 0, 0));
    wozzleControl->animator->SetBool(Constant::IsSit, true);
    StartRoutine(WakeUp());
    popUpChapter->SetPopUp(0, "H21", "CB0", "Callback0");
    // The menu's chapter unlocks read this mark.
    engine::Prefs::SetInt("Chapter4", 10);
}

engine::Routine Chapter4::WakeUp() {
    UpdateConversation("CC400", 1.8f, true);
    co_await WaitForSeconds{2};
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 2);
    CheckStep(2);
}

// ---- helpers ----

void Chapter4::WozzleTo(int index, bool turn) { wozzleControl->MoveToTarget(index, turn); }

// Only the yaw of the look direction is kept, so the body stays upright when the point is higher
// or lower than the player. The body's position is read at the call: a caller that moves the body
// afterwards has to ask again. The point must differ from that position, or there is no direction
// to take.
float Chapter4::YawTowards(Vector3 point) {
    return engine::Quaternion::LookRotation(point - Body().Position()).EulerAngles().y;
}

// ---- handlers ----

void Chapter4::ShakeCam() { Player::ins->playerController->cameracontrol->ShakeCam({15, 0, 15}, 2, 10); }

// Enters the cut-scene without WalkIn, so there is no Freeze, no walk to target 1 and no switching
// off of Wozzle's agent on this path. Whatever the cut-scene needs from the walk must already be
// in place.
void Chapter4::CutSceneBrakka() { heldRoutine = StartRoutine(CreatureCutScene()); }

// Bound to the Petro button beside its gun: said once, and only for a shot in the fight.
void Chapter4::BrakkaGiantSprayed() {
    if (isSprayed || !objectChapter->gunSystemManager->InFight()) return;
    // Set only after the checks above, so a shot outside the fight does not use up the line.
    isSprayed = true;
    UpdateConversation("CC427", 1.2f, true);
}

void Chapter4::BrakkaGiantTakeDameFire() {
    UpdateConversation("CC428", 0.8f, true);
    objectChapter->ReTurnItems(kFireGroup);
    PlaySound(std::string(Constant::burning));
}

void Chapter4::BrakkaGiantTakeDameElectric() {
    UpdateConversation("CC429", 0.8f, true);
    objectChapter->ReTurnItems(kElectricGroup);
    PlaySound(std::string(Constant::electriczap));
}

// Ends only the deadline and the growth. The creature's scale is not written here and heldRoutine
// is left alone, so a caller that needs the cut-scene routine itself ended has to stop that handle
// separately.
void Chapter4::StopCreatureCutScene() {
    StopRoutine(escapeDeadline);
    escapeDeadline = {};
    growthTween.Kill();
}

// ---- waking up ----

void Chapter4::Step1() {
    uiManager->OnControl(true);
    player->CamControl(true);
    uiManager->ReturnBackScene();
    // The handle still holds WakeUp's camera turn. It is killed so that it cannot write over the
    // look control the player has just been given.
    tween.Kill();
    StartRoutine(Kick());
}

engine::Routine Chapter4::Kick() {
    UpdateConversation("CC401", 3.5f, true);
    // The third argument is a delay equal to the length of the line before, which puts the two
    // lines back to back. They end at 3.5 + 3.3 = 6.8 seconds, so the kick at 6.5 falls just
    // before the last words are over.
    UpdateConversation("CC402", 3.3f, 3.5f, true);
    co_await WaitForSeconds{6.5f};
    wozzleControl->kickRemote->KickRemote();
    UpdateObjective("OC400");
}

void Chapter4::Step2() { player->droneController->StartEngine(); }

void Chapter4::Step3() {
    // Set before the pose is asked for on the next line.
    pointManager->indexTeleport = 1;
    const auto [position, rotation] = pointManager->GetTeleportPoint();
    player->DroneTeleport(position, rotation);
    uiManager->inputControl->OnDrone(false);
    uiManager->OnControl(false);
    player->IsControl(false);
    player->SetCamInput(0);
    uiManager->objective->Hide();
    StartRoutine(StandUp());
}

engine::Routine Chapter4::StandUp() {
    co_await WaitForSeconds{1};
    for (int i = 0; i < 2; ++i) {
        Broken& broken = *engine::At(objectChapter->brokens, i);
        broken.BreakIt();
        // Unparented so that the broken pieces no longer follow whatever they hung from.
        broken.GetTransform().SetParent(nullptr, true);
    }
    co_await WaitForSeconds{0.5f};
    PlayerAnimator().SetTrigger(Constant::IsStandUp);
    wozzleControl->animator->SetBool(Constant::IsSit, false);
    // Raises the camera from its lying height to the controller's own height. The two seconds
    // match the wait below, so control returns only when the view is at standing height.
    tween = Tweens::LocalMove(Camera(), {0, player->playerController->height, 0}, 2).SetEase(engine::Ease::InCubic);
    co_await WaitForSeconds{2};
    ControlsBack();
    UpdateConversation("CC403", 2.1f, true);
    UpdateConversation("CC404", 0.6f, 2.1f, true);
    UpdateObjective("OC401", 2.5f);
    popUpChapter->SetPopUp(1, "H22", "CB0", "Callback0");
    CheckStep(2.5f);
}

// ---- following Wozzle ----

void Chapter4::Step4() {
    audioManager->PlayMusic(7, 0.5f);
    wozzleControl->isRun = true;
    WozzleTo(0);
}

void Chapter4::Step5() {
    WozzleTo(1);
    UpdateConversation("CC405", 1.5f, true);
}

void Chapter4::Step6() {
    WozzleTo(2);
    uiManager->OnRate(true);
    popUpChapter->SetPopUp(2, "H23", "CB0", "Callback0");
}

// ---- the alien ----

void Chapter4::Step7() {
    engine::At(objectChapter->doors, 0)->OpenDoor();
    Freeze();
    alienControl->GetObject().SetActive(true);
    // The look is split in two: the camera's local rotation is levelled while the body turns by
    // yaw, and together they face the alien.
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    Tweens::Rotate(Body(), {0, YawTowards(alienControl->GetTransform().Position()), 0}, 1);
    StartRoutine(AlienEntrance());
}

// The player's eyes follow the alien to target 0; the step is written directly, dead or not.
engine::Routine Chapter4::AlienEntrance() {
    co_await WaitForSeconds{3};
    alienControl->MoveToTarget(1, true);
    const engine::Quaternion start = Body().Rotation();
    const engine::Quaternion end = engine::Quaternion::Euler(0, YawTowards(Target(0).Position()), 0);
    float elapsed = 0;
    while (elapsed < 2) {
        elapsed += engine::Time::DeltaTime();
        // Half the elapsed time is the blend factor, so 0.5 seconds gives 0.25 and 2 seconds gives
        // 1. The last frame usually overshoots, for example 2.01 seconds gives 1.005, and the
        // clamp makes the turn end exactly on the target yaw.
        Body().SetRotation(engine::Quaternion::Lerp(start, end, std::min(elapsed * 0.5f, 1.0f)));
        co_await engine::NextFrame();
    }
    step = 8;
    StepManager();
}

void Chapter4::Step8() {
    engine::At(objectChapter->doors, 0)->CloseDoor();
    UpdateConversation("CC406", 2.1f, true);
    UpdateConversation("CC407", 1.3f, 2.1f, true);
    // The 3.5 just covers both lines, which take 2.1 + 1.3 = 3.4 seconds, before step 9 sets the
    // alien on the player.
    CheckStep(3.5f);
}

void Chapter4::Step9() {
    alienControl->Chase();
    // Ends the freeze begun in step 7: the player is held through the whole entrance and both
    // lines.
    ControlsBack();
}

// ---- the hammer ----

void Chapter4::Step10() {
    popUpChapter->SetPopUp(1, "H22", "CB0", "Callback0");
    StartRoutine(HammerPickUp());
}

engine::Routine Chapter4::HammerPickUp() {
    co_await WaitForSeconds{2};
    UpdateConversation("CC408", 1.8f, true);
    co_await WaitForSeconds{2};
    WozzleTo(3);
    // Nothing checks that Wozzle has arrived. These two seconds are all he has for the walk to
    // target 3, so a farther target or a slower walk needs a longer wait, or he picks the hammer
    // up on the way.
    co_await WaitForSeconds{2};
    UpdateConversation("CC409", 1.4f, true);
    wozzleControl->pickupHammer->PickUpHammer();
    co_await WaitForSeconds{1};
    UpdateConversation("CC410", 0.9f, true);
    co_await WaitForSeconds{1};
    WozzleTo(4);
}

void Chapter4::Step11() { WozzleTo(5); }

void Chapter4::Step12() {
    player->playerController->cameracontrol->ShakeCam({15, 0, 15}, 1, 5);
    PlaySound(std::string(Constant::fall));
    UpdateConversation("CC411", 1.2f, true);
    CheckStep(2);
}

void Chapter4::Step13() {
    WozzleTo(6);
    heldRoutine = StartRoutine(Hammer());
}

// Two rounds of the same pattern: a blow, then half a second later the sound and the break
// together, so the wood gives way during the swing and not before it. The walk to target 7 between
// them is covered by time alone, 6.5 seconds up to the second blow.
engine::Routine Chapter4::Hammer() {
    co_await WaitForSeconds{3};
    UpdateConversation("CC412", 2, true);
    co_await WaitForSeconds{2};
    WozzleBlow();
    co_await WaitForSeconds{0.5f};
    PlaySound(std::string(Constant::woodbreak));
    engine::At(objectChapter->brokens, 2)->BreakIt();
    co_await WaitForSeconds{1};
    WozzleTo(7);
    co_await WaitForSeconds{6};
    UpdateConversation("CC413", 0.5f, true);
    co_await WaitForSeconds{0.5f};
    WozzleBlow();
    co_await WaitForSeconds{0.5f};
    PlaySound(std::string(Constant::woodbreak));
    engine::At(objectChapter->brokens, 3)->BreakIt();
    co_await WaitForSeconds{1};
    WozzleTo(8);
}

// ActionType selects the action and IsAction starts it. Both are set in one call so that the
// trigger never goes off with a type left from an earlier action.
void Chapter4::WozzleBlow() {
    wozzleControl->animator->SetInteger(Constant::ActionType, 2);
    wozzleControl->animator->SetTrigger(Constant::IsAction);
}

// ---- the creature's room ----

void Chapter4::Step14() {
    popUpChapter->SetPopUp(3, "H24", "CB0", "Callback0");
    heldRoutine = StartRoutine(WalkIn());
}

engine::Routine Chapter4::WalkIn() {
    Freeze();
    // The tweens below move the body, so this value only drives the walking animation. It goes
    // back to 0 after three seconds, the length of the move; otherwise the player would go on
    // walking on the spot.
    PlayerAnimator().SetFloat(Constant::Forward, 1);
    tween = Tweens::LocalRotate(Camera(), {-10, 0, 0}, 1);
    engine::Transform& target = Target(1);
    Tweens::Move(Body(), target.Position(), 3);
    Tweens::Rotate(Body(), target.EulerAngles(), 3);
    co_await WaitForSeconds{3};
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    wozzleControl->agent->SetEnabled(false);
    // Hands the handle over from the walk to the cut-scene, so that stopping heldRoutine reaches
    // the part that is running.
    heldRoutine = StartRoutine(CreatureCutScene());
}

// The waits add up to this schedule: control returns at 30.6 seconds, the growth starts at 32.6,
// the shake and the deadline at 33.6, and the ceiling is due at 41.1. The player therefore has
// about 10.5 seconds to leave. A wait changed before the return of control shifts everything after
// it, while one changed later alters the time to escape.
engine::Routine Chapter4::CreatureCutScene() {
    engine::Log::Debug("chapter 4: the creature's cut-scene begins");
    CutScene1->Play();
    UpdateConversation("CC414", 2.3f, true);
    co_await WaitForSeconds{3};
    PlaySound(std::string(Constant::spellcontrol));
    wozzleControl->pickupHammer->GiveUpHammer();
    co_await WaitForSeconds{1};
    UpdateConversation("CC415", 1.1f, true);
    UpdateConversation("CC416", 2, 1.1f, true);
    // Equals the two lines above, 1.1 + 2 seconds, so the sword sound comes as they end.
    co_await WaitForSeconds{3.1f};
    PlaySound(std::string(Constant::swordsharp));
    UpdateConversation("CC417", 3.3f, true);
    UpdateConversation("CC418", 2.6f, 3.3f, true);
    co_await WaitForSeconds{12};
    UpdateConversation("CC419", 2.3f, true);
    UpdateConversation("CC420", 1.1f, 2.3f, true);
    co_await WaitForSeconds{6};
    UpdateConversation("CC421", 1.5f, true);
    PlaySound(std::string(Constant::swordslash));
    brakkaControl->animator->SetBool(Constant::IsKneel, true);
    co_await WaitForSeconds{3};
    UpdateConversation("CC422", 2.5f, true);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    co_await WaitForSeconds{2.5f};
    popUpChapter->SetPopUp(4, "H25", "CB0", "Callback0");
    ControlsBack();
    UpdateConversation("CC423", 1.1f, true);
    quillomenaControl->isRun = true;
    quillomenaControl->MoveToTarget(1, false);
    mirrockControl->isRun = true;
    mirrockControl->MoveToTarget(1, false);
    WozzleTo(9, false);
    co_await WaitForSeconds{2};
    brakkaControl->animator->SetInteger(Constant::ActionType, 1);
    brakkaControl->animator->SetTrigger(Constant::IsAction);
    growthTween = Tweens::Scale(brakkaControl->GetTransform(), kGrownScale, kEscapeTime);
    co_await WaitForSeconds{1};
    PlaySound(std::string(Constant::scream));
    Tweens::ShakePosition(Camera(), kEscapeTime, Vector3{1, 0, 1}, 10, 90, false, true);
    escapeDeadline = StartRoutine(EscapeDeadline());
}

engine::Routine Chapter4::EscapeDeadline() {
    co_await WaitForSeconds{kEscapeTime};
    // Read once, when the time is up. Step 15 does not stop this routine but only sets the flag,
    // so leaving at the last moment still counts.
    if (isGetOutRoom) {
        engine::Log::Debug("chapter 4: out of the creature's room in time");
        co_return;
    }
    engine::Log::Debug("chapter 4: the ceiling comes down");
    objectChapter->ceilingBroken->KillPlayer();
}

void Chapter4::Step15() {
    isGetOutRoom = true;
    const auto [position, rotation] = pointManager->GetTeleportPoint();
    player->DroneTeleport(position, rotation);
    CameraControl& camera = *player->playerController->cameracontrol;
    camera.StopShakeCam();
    camera.ShakeCam({20, 0, 20}, 3, 15);
    engine::At(objectChapter->doors, 1)->CloseDoor();
    audioManager->ResetMusic(2);
    uiManager->OnRate(true);
    UpdateConversation("CC424", 1.5f, true);
}

// ---- the giant ----

void Chapter4::Step16() {
    Freeze();
    // A revive replays the intro: the guns wait for it again.
    objectChapter->gunSystemManager->isFighting = false;
    engine::Transform& target = Target(2);
    Tweens::Move(Body(), target.Position(), 0.5f);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    Tweens::Rotate(Body(), target.EulerAngles(), 0.5f);
    popUpChapter->SetPopUp(5, "H26", "CB8", "Callback1");
    StartRoutine(GiantCutScene());
}

engine::Routine Chapter4::GiantCutScene() {
    co_await WaitForSeconds{0.5f};
    brakkaGiantControl->GetObject().SetActive(true);
    CutScene2->Play();
    co_await WaitForSeconds{0.5f};
    Tweens::LocalRotate(Camera(), {-20, 0, 0}, 3);
    co_await WaitForSeconds{5.5f};
    PlaySound(std::string(Constant::spellcontrol));
    co_await WaitForSeconds{1};
    // The cast is needed because a braced list in a range-for must have a single element type, and
    // Wozzle's pointer is of a different class from the other two.
    for (NpcControl* friendly : {static_cast<NpcControl*>(wozzleControl.Get()), quillomenaControl.Get(),
                                 mirrockControl.Get()}) {
        friendly->agent->SetEnabled(false);
        friendly->animator->SetBool(Constant::IsCC, true);
    }
    UpdateConversation("CC425", 3.3f, true);
    co_await WaitForSeconds{5};
    UpdateConversation("CC426", 1.4f, true);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    co_await WaitForSeconds{0.5f};
    UpdateObjective("OC402");
    ControlsBack();
    // Opens the guns only after control is back, and two seconds before the giant is made active,
    // so the player can shoot first.
    objectChapter->gunSystemManager->isFighting = true;
    audioManager->PlayMusic(8, 0.5f);
    co_await WaitForSeconds{2};
    // Beaten in these two seconds, the giant stays down.
    if (step != 16) co_return;
    engine::Log::Debug("chapter 4: the giant fights");
    brakkaGiantControl->OnActive(true);
}

void Chapter4::Step17() {
    // Closed first, so that shots during the death scene no longer count as part of the fight.
    objectChapter->gunSystemManager->isFighting = false;
    uiManager->objective->Hide();
    Freeze();
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    engine::Transform& giant = brakkaGiantControl->GetTransform();
    Tweens::Rotate(Body(), {0, YawTowards(giant.Position()), 0}, 0.5f);
    player->playerController->cameracontrol->ShakeCam({20, 0, 20}, 2, 15);
    // The end point is worked out once from where the giant stands now. It sinks 50 units in five
    // seconds, while the player's turn uses yaw only and is not affected by the drop.
    Tweens::Move(giant, giant.Position() + Vector3::Down() * kGiantSink, 5);
    popUpChapter->SetPopUp(6, "H27", "CB0", "Callback0");
    engine::Log::Debug("chapter 4: the giant goes down");
    StartRoutine(DeathCutScene());
}

engine::Routine Chapter4::DeathCutScene() {
    co_await WaitForSeconds{2};
    player->playerItem->ReturnItem(0);
    engine::Transform& camera = Camera();
    // Has to be read before the camera is detached on the next line, since afterwards the parent
    // is gone and the camera could not be put back.
    engine::Transform* body = camera.Parent();
    // Free of the body, the camera can travel to the world poses of targets 3 and 4 without being
    // carried along by the player.
    camera.SetParent(nullptr, true);
    Tweens::Move(camera, Target(3).Position(), 1);
    Tweens::Rotate(camera, Target(3).EulerAngles(), 1);
    co_await WaitForSeconds{1};
    CutScene3->Play();
    co_await WaitForSeconds{1};
    UpdateConversation("CC430", 1.9f, true);
    UpdateConversation("CC431", 2.1f, 1.9f, true);
    // Delays count from the same moment, so the third line waits for both earlier ones: 1.9 + 2.1
    // = 4 seconds. It ends at 5.2, inside the 5.5 second wait.
    UpdateConversation("CC432", 1.2f, 4, true);
    co_await WaitForSeconds{5.5f};
    Tweens::Move(Camera(), Target(4).Position(), 1);
    Tweens::Rotate(Camera(), Target(4).EulerAngles(), 1);
    co_await WaitForSeconds{1};
    engine::At(objectChapter->doors, 2)->OpenDoor();
    co_await WaitForSeconds{2};
    // Falls back to the body when the camera had no parent. The local tweens that follow depend on
    // this: they bring the view back to level and to the controller's height above its parent.
    Camera().SetParent(body ? body : &Body(), true);
    Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    Tweens::LocalMove(Camera(), {0, player->playerController->height, 0}, 1);
    co_await WaitForSeconds{1};
    player->playerItem->GetItem(0);
    UpdateObjective("OC403");
    // About 13.5 seconds after step 17 began, long after the five-second sinking has ended, so the
    // giant does not vanish in view halfway down.
    brakkaGiantControl->GetObject().SetActive(false);
    for (NpcControl* friendly : {static_cast<NpcControl*>(wozzleControl.Get()), quillomenaControl.Get(),
                                 mirrockControl.Get()})
        friendly->animator->SetBool(Constant::IsCC, false);
    ControlsBack();
}

// ---- the ending ----

void Chapter4::Step18() {
    uiManager->objective->Hide();
    // No ControlsBack follows: the player stays frozen until the chapter is reported complete.
    Freeze();
    engine::Transform& target = Target(5);
    Tweens::Move(Camera(), target.Position(), 0.5f);
    Tweens::Rotate(Camera(), target.EulerAngles(), 0.5f);
    StartRoutine(Completion());
}

engine::Routine Chapter4::Completion() {
    co_await WaitForSeconds{0.5f};
    CutScene4->Play();
    co_await WaitForSeconds{1};
    UpdateConversation("CC433", 1.7f, true);
    UpdateConversation("CC434", 2.5f, 1.7f, true);
    UpdateConversation("CC435", 1.8f, 3.2f, true);
    // The last line starts at 3.2 and lasts 1.8 seconds, so completion comes just as it ends.
    co_await WaitForSeconds{5};
    uiManager->OnComplete();
}

}  // namespace game
