/*
 * Walks a first-time player through moving, jumping, sprinting and picking up the remote, as a
 * state machine on index that OnUpdate polls. Step0 starts it; the prompt stages stop time until
 * the matching input arrives, and the stages between them let a little time pass. The remote can
 * be taken early or by another button, so RemoteTaken records it and FinishPickUp closes the
 * tutorial once the sprint stage is past. The time counter is shared by the waits and the sprint
 * gauge.
 */
#include "chapters/chapter1/Tutorial.h"

#include <string>

#include "chapters/chapter1/Chapter1.h"
#include "common/Constant.h"
#include "core/Item.h"
#include "core/controls/CameraControl.h"
#include "core/controls/Crosshair.h"
#include "core/controls/FixedJoystick.h"
#include "core/controls/InputControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "core/player/Teleport.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/PopUpChapter.h"
#include "ui/UIManager.h"

namespace game {

using engine::Time;
using engine::Vector3;

namespace {

// The first object named `name` that carries an Item, depth first, inactive ones included.
Item* FindItemNamed(const engine::Object& object, std::string_view name) {
    // A matching name without an Item does not end the search; the children are still tried.
    if (object.Name() == name)
        if (engine::Ref<Item> item = object.GetComponent<Item>()) return item.Get();
    for (const auto& child : object.Children())
        if (Item* found = FindItemNamed(*child, name)) return found;
    return nullptr;
}

Item* FindItemNamed(const engine::Scene& scene, std::string_view name) {
    for (const auto& root : scene.Roots())
        if (Item* found = FindItemNamed(*root, name)) return found;
    return nullptr;
}

}  // namespace

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& t) {
    t.Field("joyStick", &Tutorial::joyStick)
        .Field("jump", &Tutorial::jump)
        .Field("sprint", &Tutorial::sprint)
        .Field("sprintIcon", &Tutorial::sprintIcon)
        .Field("pickUp", &Tutorial::pickUp)
        .Field("dissableSprint", &Tutorial::dissableSprint)
        .Field("inputControl", &Tutorial::inputControl)
        .Field("index", &Tutorial::index)
        .Field("chapter1", &Tutorial::chapter1)
        .Field("crosshair", &Tutorial::crosshair)
        .Field("remote", &Tutorial::remote)
        .Field("time", &Tutorial::time)
        .Field("istutorial", &Tutorial::istutorial)
        .Field("uiManager", &Tutorial::uiManager)
        .Field("player", &Tutorial::player)
        .Method("Step0", &Tutorial::Step0)
        .Method("Sprint", &Tutorial::Sprint)
        .Method("PickUpRemote", &Tutorial::PickUpRemote)
        .Method("Drone", &Tutorial::Drone)
        .Method("Teleport", &Tutorial::Teleport);
}

void Tutorial::OnStart() {
    jump->SetActive(false);
    sprint->SetActive(false);
    sprintIcon->SetActive(false);
    pickUp->SetActive(false);
}

void Tutorial::Step0() {
    joyStick->SetActive(true);
    // Time stands still until Step1 sees the joystick move, so OnUpdate has to keep running at
    // scale zero.
    Time::SetTimeScale(0);
    uiManager = UIManager::ins;
    inputControl->GetObject().SetActive(true);
    inputControl->OnPlayerControl(false);
    inputControl->sprint->SetActive(false);
    istutorial = true;
    index += 1;
    // Listened to from the start: the remote may be picked up before the search stage.
    const engine::Scene* scene = GetObject().GetScene();
    if (Item* found = FindItemNamed(scene ? *scene : engine::SceneManager::ActiveScene(), Constant::Remote))
        ListenTo(*found);
}

void Tutorial::OnUpdate() {
    if (!istutorial) return;
    // Written every frame while a prompt waits: a trace line, out of the story.
    engine::Log::Trace("dfghVJKL");
    switch (index) {
        case 1: Step1(); break;
        case 2: Step2(); break;
        case 3: Step3(); break;
        case 4: Step4(); break;
        case 5: Step5(); break;
        case 6: Step6(); break;
        case 7: Step7(); break;
        case 8: Step8(); break;
        default: break;
    }
}

void Tutorial::Step1() {
    if (inputControl->joystick->Direction().Magnitude() <= 0) return;
    joyStick->SetActive(false);
    Time::SetTimeScale(1);
    index = 2;
}

void Tutorial::Step2() {
    // Counts up while time runs and is cleared on leaving, because Step4 and the gauge count in
    // the same field.
    time += Time::DeltaTime();
    if (time <= 1) return;
    time = 0;
    inputControl->jump->SetActive(true);
    Time::SetTimeScale(0);
    jump->SetActive(true);
    index = 3;
}

void Tutorial::Step3() {
    if (!inputControl->isJump) return;
    jump->SetActive(false);
    Time::SetTimeScale(1);
    index = 4;
}

void Tutorial::Step4() {
    time += Time::DeltaTime();
    if (time <= 2) return;
    time = 0;
    sprint->SetActive(true);
    Time::SetTimeScale(0);
    sprintIcon->SetActive(true);
    index = 5;
}

// Sprint sets the flag awaited here. The chapter proper starts now: offers and interface come on,
// with the pause icon held back until FinishPickUp. index must be 6 before FinishPickUp is called,
// as that tests it to keep the gauge running.
void Tutorial::Step5() {
    if (!inputControl->isSprint) return;
    chapter1->popUpChapter->SetEnabled(true);
    sprint->SetActive(false);
    Time::SetTimeScale(1);
    uiManager->OnUI(true);
    uiManager->pauseIcon->SetActive(false);
    chapter1->SetStep(1);
    chapter1->OnIndicator(true);
    index = 6;
    // Taken before the search began: it ends like a pick-up during the gauge.
    if (remoteTaken_) FinishPickUp();
}

bool Tutorial::RunGauge() {
    time += Time::DeltaTime();
    // Full at the start, 0.5 when half of kGaugeSeconds has passed.
    dissableSprint->SetFillAmount(1 - time / kGaugeSeconds);
    return time >= kGaugeSeconds;
}

void Tutorial::EndGauge() {
    inputControl->isSprint = false;
    sprintIcon->SetActive(false);
    inputControl->sprint->SetActive(true);
    inputControl->sprintFx->SetActive(false);
}

// Gauge and search run together. If the gauge empties first, index 7 goes on searching alone; if
// the remote is taken first, FinishPickUp moves to 8 and the gauge finishes from the time already
// counted.
void Tutorial::Step6() {
    const bool done = RunGauge();
    CheckPickUpRemote();
    if (!done) return;
    EndGauge();
    dissableSprint->GetObject().SetActive(false);
    time = 0;
    index = 7;
}

void Tutorial::Step7() { CheckPickUpRemote(); }

void Tutorial::Step8() {
    if (!RunGauge()) return;
    EndGauge();
    GetObject().SetActive(false);
    time = 0;
}

// Runs again each frame the remote is in the crosshair, which ListenTo allows for by ignoring an
// item it already follows.
void Tutorial::CheckPickUpRemote() {
    if (!crosshair) crosshair = Crosshair::ins;
    engine::Object* aimed = crosshair->Item.Get();
    if (!aimed || aimed->Name() != Constant::Remote) return;
    remote = aimed->GetComponent<Item>();
    if (remote) ListenTo(*remote);
    pickUp->SetActive(true);
    LoockAtRemote();
    chapter1->OnIndicator(false);
}

void Tutorial::LoockAtRemote() {
    player = Player::ins;
    player->IsControl(false);
    player->SetCamInput(0);
    PlayerController& body = *player->playerController;
    body.animator->SetFloat(std::string(Constant::Forward), 0.0f);

    engine::Transform& camera = body.cameracontrol->GetTransform();
    const Vector3 target = remote->GetTransform().Position();
    const Vector3 aim = engine::Quaternion::LookRotation(target - camera.GetChild(0).Position()).EulerAngles();

    engine::Transform& self = body.GetTransform();
    const Vector3 from = self.Position();
    const Vector3 d = from - target;
    const float length = d.Magnitude();
    const Vector3 u = length > 1e-5f ? d / length : Vector3{};
    // Puts the player kRemoteDistance from the remote along the old line, at the old height. With
    // an offset of (3, 0, 4) the length is 5, and x and z end up 0.6 and 0.8 of kRemoteDistance
    // away. A height difference makes the level distance shorter.
    self.SetPosition({target.x + kRemoteDistance * u.x, from.y, target.z + kRemoteDistance * u.z});

    // Pitch goes to the camera and yaw to the body, so the body stays upright.
    engine::Tweens::LocalRotate(camera, {aim.x, 0, 0}, 0.5f);
    tween = engine::Tweens::Rotate(self, {0, aim.y, 0}, 0.5f);
}

void Tutorial::Sprint() {
    inputControl->isSprint = true;
    inputControl->sprintFx->SetActive(true);
    dissableSprint->GetObject().SetActive(true);
}

void Tutorial::PickUpRemote() {
    // The interface's pick-up button or key got there first: the tutorial has already ended.
    if (remoteTaken_) return;
    Time::SetTimeScale(1);
    Player::ins->IsControl(true);
    // Needs remote, which CheckPickUpRemote sets. Selecting may already raise success and run
    // RemoteTaken; the direct call after it then returns at once.
    remote->Select();
    RemoteTaken();
}

// Keeps one listener at most: the old item's is removed before the new one is added, so a pick-up
// is not reported by two items.
void Tutorial::ListenTo(Item& item) {
    if (listened_.Get() == &item) return;
    if (listened_) listened_->success.RemoveListener(listener_);
    listened_ = &item;
    listener_ = item.success.AddListener(*this, [this] { RemoteTaken(); });
}

void Tutorial::RemoteTaken() {
    if (remoteTaken_) return;
    remoteTaken_ = true;
    if (listened_) {
        listened_->success.RemoveListener(listener_);
        listened_ = nullptr;
    }
    // Before the sprint answer the chapter has not been handed step 1 yet: that answer finishes.
    if (index >= 6) FinishPickUp();
}

// Reached from RemoteTaken or from Step5, and takes effect once. The saved key makes later loads
// of the chapter skip the tutorial. With the gauge still running at index 6 the object must stay
// active for Step8; otherwise it is switched off now.
void Tutorial::FinishPickUp() {
    if (finished_) return;
    finished_ = true;
    Time::SetTimeScale(1);
    Player::ins->IsControl(true);
    pickUp->SetActive(false);
    uiManager->pauseIcon->SetActive(true);
    engine::Prefs::SetInt(Constant::isTutorial, 1);
    Player::ins->IsControl(true);
    if (index == 6)
        index = 8;
    else
        GetObject().SetActive(false);
}

void Tutorial::Drone() {
    inputControl->OnDrone(true);
    Time::SetTimeScale(1);
}

void Tutorial::Teleport() {
    inputControl->teleport->OnTeleport();
    Time::SetTimeScale(1);
}

}  // namespace game
