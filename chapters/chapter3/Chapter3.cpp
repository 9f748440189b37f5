/*
 * Plays chapter 3 as a chain of steps, joined by handlers that count gifts and music pieces and
 * open the next part when a count is reached. Some steps move on by passing a delay to CheckStep,
 * while the puzzle and the piano jump to steps 6 and 8 once the camera is back on the player.
 * Longer scenes are routines whose waits are matched by hand to dialogue lengths and tween times.
 * Controls taken away in one method are often given back in another, so the pairs must be changed
 * together.
 */
#include "chapters/chapter3/Chapter3.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "chapters/chapter3/ObjectChapter3.h"
#include "characters/NpcControl.h"
#include "characters/ScourellaControl.h"
#include "characters/VarnholtControl.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/PlayerItem.h"
#include "core/sensors/Sensors.h"
#include "platform/EngineError.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"
#include "ui/Conversation.h"
#include "ui/Objective.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"
#include "world/doors/Door.h"
#include "world/games/RhythmGame.h"
#include "world/items/Gift.h"
#include "world/items/NpcTakeGift.h"
#include "world/locks/NumberRotateLock.h"
#include "world/locks/TakePhoto.h"
#include "world/mechanisms/Elevator.h"

namespace game {

using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float kStartUpDelay = 5;
constexpr int kPieceGroup = 0;
constexpr int kPianoGroup = 2;
constexpr float kFadeTime = 3;
// CheckNpcTakeGift switches these on and OpenStogareRoom switches them off; one shared list keeps
// the two in agreement.
constexpr int kStorageHighlights[] = {17, 18, 19, 20};
}  // namespace

// The two counters are registered as fields beside the scene references, so the registry can reach
// them as well as the handlers that raise them.
void Chapter3::Describe(engine::TypeBuilder<Chapter3>& t) {
    t.Field("CutScene1", &Chapter3::CutScene1)
        .Field("CutScene2", &Chapter3::CutScene2)
        .Field("objectChapter", &Chapter3::objectChapter)
        .Field("mirrockControl", &Chapter3::mirrockControl)
        .Field("scourellaControl", &Chapter3::scourellaControl)
        .Field("varnholtControl", &Chapter3::varnholtControl)
        .Field("indexPieceMusic", &Chapter3::indexPieceMusic)
        .Field("indexNpcTakeGift", &Chapter3::indexNpcTakeGift)
        .Method("Init", &Chapter3::Init)
        .Method("SugeonTakeGift", &Chapter3::SugeonTakeGift)
        .Method("WozzleTakeGift", &Chapter3::WozzleTakeGift)
        .Method("MirrockTakeGift", &Chapter3::MirrockTakeGift)
        .Method("VarnholtTakeGift", &Chapter3::VarnholtTakeGift)
        .Method("QuillomenaTakeGift", &Chapter3::QuillomenaTakeGift)
        .Method("CheckNpcTakeGift", &Chapter3::CheckNpcTakeGift)
        .Method("FindPieceMusic", &Chapter3::FindPieceMusic)
        .Method("TakeKeyCard", &Chapter3::TakeKeyCard)
        .Method("PlayPieceTogether", &Chapter3::PlayPieceTogether)
        .Method("FinishPieceTogether", &Chapter3::FinishPieceTogether)
        .Method("PlayPiano", &Chapter3::PlayPiano)
        .Method("PlayPianoDefeat", &Chapter3::PlayPianoDefeat)
        .Method("FinishPiano", &Chapter3::FinishPiano)
        .Method("OpenStogareRoom", &Chapter3::OpenStogareRoom);
    // FinishPieceTogether and FinishPiano jump to steps 6 and 8 by number, so a step inserted
    // ahead of those changes where they lead.
    Steps(t, {&Chapter3::Step1, &Chapter3::Step2, &Chapter3::Step3, &Chapter3::Step4, &Chapter3::Step5,
              &Chapter3::Step6, &Chapter3::Step7, &Chapter3::Step8, &Chapter3::Step9, &Chapter3::Step10,
              &Chapter3::Step11, &Chapter3::Step12, &Chapter3::Step13, &Chapter3::Step14, &Chapter3::Step15,
              &Chapter3::Step16});
}

void Chapter3::OnStart() {
    GetIns();
    Init();
}

// ---- opening ----

void Chapter3::Init() {
    uiManager->OnControl(false);
    popUpChapter->SetEnabled(true);
    uiManager->conversation->tableReference = tableReference;
    // The routine waits 5 seconds before it touches the controls, so the lift below sets off while
    // they are still off.
    StartRoutine(StartUp());
    engine::At(objectChapter->elevators, 0)->MoveToTarget(0);
    popUpChapter->SetPopUp(0, "H14", "CB0", "Callback0");
    engine::Prefs::SetInt("Chapter3", 10);
}

// Hands over the controls without writing a step number, unlike chapter 2's start, so Step1 is not
// run from here.
engine::Routine Chapter3::StartUp() {
    co_await engine::WaitForSeconds{kStartUpDelay};
    uiManager->OnControl(true);
    uiManager->ReturnBackScene();
    player->droneController->StartEngine();
}

// ---- helpers ----

void Chapter3::Highlight(int index, bool on) { engine::At(objectChapter->highlightEffects, index)->SetEnabled(on); }

void Chapter3::CameraToTarget(int index, float duration) {
    engine::Transform& target = Target(index);
    // `tween` keeps the move but not the turn below, so a later tween.Kill() stops only the change
    // of position.
    tween = Tweens::Move(Camera(), target.Position(), duration);
    Tweens::Rotate(Camera(), target.EulerAngles(), duration);
}

// Returns the rotation tween; the position tween is kept in `tween`.
engine::Tween& Chapter3::CameraHome(float duration) {
    // Local values put the camera back at the player's height wherever the body now stands. Both
    // tweens last equally long, so a callback on the returned rotation also marks the end of the
    // move.
    tween = Tweens::LocalMove(Camera(), {0, player->playerController->height, 0}, duration);
    return Tweens::LocalRotate(Camera(), {0, 0, 0}, duration);
}

// Turns the body by yaw alone, so it stays upright when the other object is higher or lower. The
// tween is not stored, which leaves the camera tween that Step2 and Step12 have just put in
// `tween` untouched.
void Chapter3::TurnToward(const engine::Transform& what, float duration) {
    const Vector3 from = Body().Position();
    const float yaw = engine::Quaternion::LookRotation(what.Position() - from).EulerAngles().y;
    Tweens::Rotate(Body(), {0, yaw, 0}, duration);
}

// ---- gifts and music pieces ----

void Chapter3::SugeonTakeGift() {
    // The take-gift handlers differ only in the line they speak. Each call raises the shared count
    // by one, so a handler must run once per gift.
    UpdateConversation("CC317", 0.5f, true);
    CheckNpcTakeGift();
}

void Chapter3::WozzleTakeGift() {
    UpdateConversation("CC318", 0.8f, true);
    CheckNpcTakeGift();
}

void Chapter3::MirrockTakeGift() {
    UpdateConversation("CC319", 0.7f, true);
    CheckNpcTakeGift();
}

void Chapter3::VarnholtTakeGift() {
    UpdateConversation("CC320", 0.7f, true);
    CheckNpcTakeGift();
}

void Chapter3::QuillomenaTakeGift() {
    UpdateConversation("CC321", 0.8f, true);
    CheckNpcTakeGift();
}

void Chapter3::CheckNpcTakeGift() {
    indexNpcTakeGift += 1;
    engine::Log::Debug("chapter: gift " + std::to_string(indexNpcTakeGift) + " handed over");
    // The test is for equality, so the part below runs once, at the call that reaches the total;
    // earlier and later calls only count.
    if (indexNpcTakeGift != kGifts) return;
    uiManager->objective->Hide();
    // The 1 second delay leaves room for the thank-you line the handler has just started, which
    // lasts 0.8 at most. The next lines follow at 1 + 3 = 4 and 4 + 2.9 = 6.9.
    UpdateConversation("CC323", 3, 1, true);
    UpdateConversation("CC324", 2.9f, 4, true);
    UpdateConversation("CC325", 1.5f, 6.9f, true);
    objectChapter->numberRotateLock->OnActive(true);
    for (int h : kStorageHighlights) Highlight(h, true);
    popUpChapter->SetPopUp(4, "H18", "CB7", "Callback3");
    UpdateObjective("OC304", 4);
}

void Chapter3::FindPieceMusic() {
    indexPieceMusic += 1;
    engine::Log::Debug("chapter: music piece " + std::to_string(indexPieceMusic) + " found");
    // Both totals are compared by equality. As the count rises by one per call, each branch is
    // taken once, and the numbers between them only write the log.
    if (indexPieceMusic == kPiecesLine) {
        UpdateConversation("CC307", 1.8f, true);
    } else if (indexPieceMusic == kPieces) {
        Highlight(0, true);
        // Step 5 set this same hint with Callback1 as its reward; the last piece sets it again
        // with Callback0.
        popUpChapter->SetPopUp(1, "H15", "CB0", "Callback0");
    }
}

void Chapter3::TakeKeyCard() { UpdateConversation("CC306", 2, true); }

void Chapter3::OpenStogareRoom() {
    for (int h : kStorageHighlights) Highlight(h, false);
    Highlight(21, true);
}

// ---- the puzzle ----

void Chapter3::PlayPieceTogether() {
    UpdateConversation("CC308", 2.2f, true);
    // Step6 undoes this: it returns both kinds of control and gets item 0 again after all items
    // are put away here.
    player->IsControl(false);
    player->playerItem->ReturnAllItem();
    uiManager->OnControl(false);
    player->SetCamInput(0);
    CameraToTarget(0, 1);
    Highlight(0, false);
}

void Chapter3::FinishPieceTogether() {
    // The move toward the puzzle may still be running and would pull against the move home.
    tween.Kill();
    engine::Ref<Chapter3> self(this);
    // Step 6 gives the controls back, so it is entered only when the camera is home. SetStep names
    // the step outright instead of adding one to the current number.
    CameraHome(1).OnComplete([self] {
        if (self) self->SetStep(6);
    });
}

// ---- the piano ----

void Chapter3::PlayPiano() {
    player->IsControl(false);
    player->playerItem->ReturnAllItem();
    uiManager->OnControl(false);
    // The objective's object and the pop-ups stay off while the piano is played; FinishPiano
    // restores both.
    uiManager->objective->GetObject().SetActive(false);
    popUpChapter->CanDisplayPopUp(false);
    CameraToTarget(1, 0.5f);
    objectChapter->rhythmGame->GetObject().SetActive(true);
}

void Chapter3::PlayPianoDefeat() {
    player->IsControl(false);
    uiManager->OnControl(false);
    UpdateConversation("CC311", 2, true);
    VarnholtControl& varnholt = *varnholtControl;
    varnholt.SetPosition(1);
    // Read after SetPosition, so that a pose which moves with varnholtControl is taken at its new
    // place.
    engine::Transform& pose = *varnholt.camKillPlayerTrans;
    Tweens::Move(Camera(), pose.Position(), 0.5f);
    Tweens::Rotate(Camera(), pose.EulerAngles(), 0.5f);
    StartRoutine(KillLater());
}

engine::Routine Chapter3::KillLater() {
    // As long as the line PlayPianoDefeat has just started, and well past the half second the
    // camera needs to reach its pose.
    co_await engine::WaitForSeconds{2};
    varnholtControl->KillPlayer();
}

void Chapter3::FinishPiano() {
    // Pop-ups are allowed again at once, while the rest of what PlayPiano took away waits for the
    // camera.
    popUpChapter->CanDisplayPopUp(true);
    engine::Ref<Chapter3> self(this);
    CameraHome(0.5f).OnComplete([self] {
        if (!self) return;
        self->player->IsControl(true);
        self->player->playerItem->GetItem(0);
        self->uiManager->OnControl(true);
        self->uiManager->objective->GetObject().SetActive(true);
        // Kept last, so step 8 starts with the controls returned and the objective's object
        // active, before it calls Hide on that objective.
        self->SetStep(8);
    });
}

// ---- steps ----

void Chapter3::Step1() {
    UpdateConversation("CC300", 2.8f, true);
    audioManager->PlayMusic(5, 0.5f);
}

void Chapter3::Step2() {
    // The player stays frozen through step 3 as well; ControlsBack comes in step 4.
    Freeze();
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    TurnToward(mirrockControl->GetTransform(), 0.5f);
    mirrockControl->MoveToTarget(0, true);
    // The turn takes half a second and the rest of the 6 is left for the walk. The wait is a fixed
    // time: nothing here checks that the walk has ended.
    CheckStep(6);
}

void Chapter3::Step3() {
    tween.Kill();
    UpdateConversation("CC301", 2.3f, true);
    UpdateConversation("CC302", 3, 2.3f, true);
    UpdateConversation("CC303", 2.6f, 5.3f, true);
    UpdateConversation("CC304", 1.3f, 7.9f, true);
    // The lines end at 7.9 + 1.3 = 9.2 seconds, which leaves a pause of 0.3 before step 4 returns
    // the controls.
    CheckStep(9.5f);
}

void Chapter3::Step4() {
    mirrockControl->MoveToTarget(1, true);
    ControlsBack();
    UpdateObjective("OC300");
}

void Chapter3::Step5() {
    objectChapter->GetItems(kPieceGroup);
    UpdateConversation("CC305", 3.8f, true);
    // Hide comes before the new objective is requested, so that it clears the old one.
    uiManager->objective->Hide();
    UpdateObjective("OC301", 3.8f);
    popUpChapter->SetPopUp(1, "H15", "CB4", "Callback1");
    uiManager->OnRate(true);
}

void Chapter3::Step6() {
    UpdateConversation("CC309", 3.2f, true);
    player->IsControl(true);
    player->playerItem->GetItem(0);
    uiManager->OnControl(true);
    uiManager->objective->Hide();
    popUpChapter->SetPopUp(2, "H16", "CB6", "Callback2");
    CheckStep(3);
}

void Chapter3::Step7() {
    UpdateObjective("OC302");
    UpdateConversation("CC310", 1.8f, true);
    Highlight(11, true);
    objectChapter->GetItems(kPianoGroup);
}

void Chapter3::Step8() {
    uiManager->objective->Hide();
    UpdateConversation("CC312", 2.3f, true);
    UpdateConversation("CC313", 2.3f, 2.3f, true);
    popUpChapter->SetPopUp(3, "H17", "CB0", "Callback0");
    CheckStep(3);
}

void Chapter3::Step9() {
    // Only the navigation agent is switched off; the character's object stays active.
    mirrockControl->agent->SetEnabled(false);
    objectChapter->quillomenaSensor->GetObject().SetActive(true);
}

void Chapter3::Step10() {
    UpdateConversation("CC314", 2.3f, true);
    UpdateConversation("CC315", 3.2f, 2.3f, true);
    UpdateConversation("CC316", 2.9f, 5.5f, true);
    UpdateObjective("OC303", 8);
    // One index serves all three lists: i = 2 switches on highlight 14, gift 2 and taker 2. Both
    // object lists need at least kGifts entries, the same total that CheckNpcTakeGift waits for.
    for (int i = 0; i < kGifts; ++i) {
        Highlight(12 + i, true);
        engine::At(objectChapter->gifts, i)->m_collider->GetObject().SetActive(true);
        engine::At(objectChapter->npcTakeGifts, i)->m_collider->GetObject().SetActive(true);
    }
}

void Chapter3::Step11() {
    Freeze();
    StartRoutine(Photo());
}

// Covers two jumps of the view with screen effects. The camera goes to the photo pose behind the
// black screen and returns to the player, who is teleported, behind the flash. Step11 froze the
// player, so the ControlsBack near the end must be reached.
engine::Routine Chapter3::Photo() {
    engine::Animator& black = *uiManager->blackSceneAnim;
    black.GetObject().SetActive(true);
    black.Play(Constant::TurnOn);
    // At double speed the 0.5 second wait below covers one second of the animation; the flash
    // reaches the same with speed 4 and 0.25.
    black.speed = 2;
    co_await engine::WaitForSeconds{0.5f};
    engine::Transform& pose = Target(2);
    // Set directly and in world space; no tween is needed while the screen is dark.
    Camera().SetPositionAndRotation(pose.Position(), pose.Rotation());
    player->playerItem->ReturnAllItem();
    objectChapter->takePhoto->SetPos();
    uiManager->blackSceneAnim->Play(Constant::TurnOff);
    co_await engine::WaitForSeconds{1};
    UpdateConversation("CC326", 3, true);
    co_await engine::WaitForSeconds{1.5f};
    PlaySound("flash");
    uiManager->ReturnBackScene();
    engine::Animator& flash = *uiManager->flashAnim;
    flash.GetObject().SetActive(true);
    flash.speed = 4;
    flash.Play(Constant::TurnOn);
    co_await engine::WaitForSeconds{0.25f};
    // The local pose is reset before the teleport, so the camera sits at the player's height again
    // and moves along with the body.
    Camera().SetLocalRotation(engine::Quaternion::Identity());
    Camera().SetLocalPosition({0, player->playerController->height, 0});
    engine::Transform& after = Target(3);
    player->PlayerTeleport(after.Position(), after.Rotation());
    player->playerItem->GetItem(0);
    uiManager->flashAnim->Play(Constant::TurnOff);
    co_await engine::WaitForSeconds{0.25f};
    ControlsBack();
    UpdateConversation("CC327", 2.2f, true);
    UpdateConversation("CC328", 2.7f, 2.2f, true);
    // The two lines end at 2.2 + 2.7 = 4.9 seconds, so the door opens just after the talk.
    co_await engine::WaitForSeconds{5};
    engine::At(objectChapter->doors, 0)->OpenDoor();
    popUpChapter->SetPopUp(5, "H19", "CB0", "Callback0");
    uiManager->objective->Hide();
}

void Chapter3::Step12() {
    Freeze();
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 0.5f);
    TurnToward(scourellaControl->GetTransform(), 0.5f);
    audioManager->ResetMusic(2);
    // Moved on before Threat starts the chase, so a death during the chase already finds index 2.
    pointManager->indexRespawnPoint = 2;
    CutScene1->Play();
    StartRoutine(Threat());
}

// Times the sounds, the dialogue and the turn against the timeline Step12 has started. The waits
// add up to 0.5 + 0.25 + 1.75 + 4 + 2 + 1 = 9.5 seconds before the chase.
engine::Routine Chapter3::Threat() {
    PlaySound("ventdrop");
    co_await engine::WaitForSeconds{0.5f};
    PlaySound("ventdrop");
    co_await engine::WaitForSeconds{0.25f};
    PlaySound("doorbreak");
    co_await engine::WaitForSeconds{1.75f};
    UpdateConversation("CC329", 0.6f, true);
    UpdateConversation("CC330", 3.3f, 0.6f, true);
    co_await engine::WaitForSeconds{4};
    PlaySound(std::string(Constant::scream));
    co_await engine::WaitForSeconds{2};
    tween.Kill();
    tween = Tweens::Rotate(Body(), {0, 180, 0}, 1);
    co_await engine::WaitForSeconds{1};
    // The 1 second wait above equals the turn, so control returns with the body facing its new
    // way, and before the pursuit begins.
    ControlsBack();
    scourellaControl->Chase();
    audioManager->PlayMusic(2, 1);
}

void Chapter3::Step13() {
    uiManager->objective->Hide();
    // Step15 turns on the same two switches, the on-screen controls and the camera control.
    uiManager->OnControl(false);
    player->CamControl(false);
    player->SetCamInput(0);
    PlayerAnimator().SetFloat(Constant::Forward, 0);
    tween = Tweens::LocalRotate(Camera(), {0, 0, 0}, 1);
    Tweens::Rotate(Body(), {0, 0, 0}, 1);
    ScourellaControl& scourella = *scourellaControl;
    scourella.Stop();
    // Cleared before the walk to target 1, because the player cannot steer at this point.
    scourella.canKillPLayer = false;
    scourella.MoveToTarget(1, true);
    UpdateConversation("CC331", 2.2f, true);
    CheckStep(3);
}

void Chapter3::Step14() {
    Tweens::LocalRotate(Body(), {0, 0, 0}, 1);
    audioManager->ResetMusic(2);
    StartRoutine(AmbientFade());
}

// The light goes out for good: nothing later in the chapter brings it back.
engine::Routine Chapter3::AmbientFade() {
    // In flat mode one colour gives the whole ambient light, so fading that colour is enough to
    // darken the scene.
    engine::RenderSettings::SetAmbientMode(engine::AmbientLightMode::Flat);
    // Red alone is read and later written to all three channels, so the fade runs through shades
    // of grey.
    const float start = engine::RenderSettings::AmbientLight().r;
    engine::Log::Debug(std::to_string(start));
    float elapsed = 0;
    for (;;) {
        // Tested at the top of the loop, so even after one very long frame the light ends on exact
        // black before the routine stops.
        if (elapsed >= kFadeTime) {
            engine::RenderSettings::SetAmbientLight({0, 0, 0, 1});
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        // With a start of 0.6, after 1.5 of the 3 seconds the value is 0.6 * (1 - 0.5) = 0.3. The
        // clamp keeps it from going below zero when a frame runs past the end.
        const float v = start * (1 - std::clamp(elapsed / kFadeTime, 0.0f, 1.0f));
        engine::RenderSettings::SetAmbientLight({v, v, v, 1});
        co_await engine::NextFrame();
    }
}

void Chapter3::Step15() {
    objectChapter->takePhoto->SetActiveNpc(false);
    scourellaControl->GetObject().SetActive(false);
    pointManager->indexTeleport = 6;
    uiManager->OnControl(true);
    player->CamControl(true);
    UpdateConversation("CC332", 2.3f, true);
    UpdateObjective("OC306", 2);
    popUpChapter->SetPopUp(6, "H20", "CB0", "Callback0");
    audioManager->PlayMusic(6, 0.5f);
    uiManager->OnRate(true);
}

void Chapter3::Step16() {
    Freeze();
    CameraToTarget(4, 0.5f);
    StartRoutine(Attack());
}

engine::Routine Chapter3::Attack() {
    // The camera needs 0.5 seconds of this to reach target 4, which leaves a quarter second of
    // stillness before the timeline.
    co_await engine::WaitForSeconds{0.75f};
    CutScene2->Play();
    co_await engine::WaitForSeconds{4};
    UpdateConversation("CC333", 2, true);
    UpdateConversation("CC334", 2, 2, true);
    co_await engine::WaitForSeconds{3.5f};
    // The routine goes on after this call: the last sound comes a second later, so it depends on
    // the routine still running behind the complete screen.
    uiManager->OnComplete();
    co_await engine::WaitForSeconds{1};
    PlaySound("punch");
}

}  // namespace game
