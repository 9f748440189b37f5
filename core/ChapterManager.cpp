/*
 * Runs a chapter as numbered steps, each a method called by name, and gives those steps shared
 * helpers for dialogue, objectives, sound and player control. SetStep jumps to a step, while
 * CheckStep moves on by one after a wait if the player is alive; both go through StepManager.
 * GetIns fills the player, interface and audio references from the global instances. Helpers with
 * a wait run as routines that finish by calling the immediate form. Without an interface manager,
 * dialogue and objectives are dropped, but Freeze and ControlsBack fail.
 */
#include "core/ChapterManager.h"

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "core/IUIManager.h"
#include "core/PointManager.h"
#include "core/controls/CameraControl.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/EngineError.h"
#include "platform/animation/Animator.h"

namespace game {

namespace {
// The chapter's interface manager through the calls core makes of it; none once it is gone.
IUIManager* Calls(const engine::Ref<UIManager>& uiManager) {
    // `calls` is shared rather than held per manager, so the reference must match the current
    // instance. Otherwise a chapter holding an older manager would send its requests to a
    // different one.
    return uiManager && uiManager == IUIManager::ins ? IUIManager::calls.Get() : nullptr;
}

// The same, for the steps that cannot go on without it: an absent one fails the step.
IUIManager& Interface(const engine::Ref<UIManager>& uiManager) {
    if (IUIManager* ui = Calls(uiManager)) return *ui;
    throw engine::MissingReferenceError("the chapter has no interface manager");
}
}  // namespace

void ChapterManager::Describe(engine::TypeBuilder<ChapterManager>& t) {
    t.Field("tableReference", &ChapterManager::tableReference)
        .Field("reviveManager", &ChapterManager::reviveManager)
        .Field("pointManager", &ChapterManager::pointManager)
        .Field("audioManager", &ChapterManager::audioManager)
        .Field("popUpChapter", &ChapterManager::popUpChapter)
        .Field("player", &ChapterManager::player)
        .Field("uiManager", &ChapterManager::uiManager)
        .Field("step", &ChapterManager::step)
        .Field("steps", &ChapterManager::steps)
        .Method("GetIns", &ChapterManager::GetIns)
        .Method("SetStep", &ChapterManager::SetStep)
        .Runs("Step{}")
        .Method("StepManager", &ChapterManager::StepManager)
        .Method("CheckStep", &ChapterManager::CheckStep)
        .Method("UpdateObjective", static_cast<void (ChapterManager::*)(std::string)>(&ChapterManager::UpdateObjective))
        .Method("HideObjective", &ChapterManager::HideObjective)
        .Method("PlaySound", &ChapterManager::PlaySound)
        .Check([](const ChapterManager& self, std::vector<engine::CheckProblem>& problems) {
            // Steps are found by name only when they run, so this check reports a missing one
            // beforehand. With steps at 3 it looks for Step1 to Step3; a starting step of 5 adds
            // Step5, while one of 3 or less adds nothing.
            auto need = [&](const char* field, int n) {
                const std::string name = "Step" + std::to_string(n);
                if (!self.Type().FindMethod(name))
                    problems.push_back({field, "no method " + name + " on " + self.TypeName() + " to run by name"});
            };
            for (int n = 1; n <= self.steps; ++n) need("steps", n);
            if (self.step > self.steps) need("step", self.step);
        });
}

void ChapterManager::GetIns() {
    player = Player::ins;
    uiManager = IUIManager::ins;
    audioManager = AudioManager::ins;
}

void ChapterManager::SetStep(int newStep) {
    step = newStep;
    StepManager();
}

// The step line lets the story log and the plays follow the chapter's course.
void ChapterManager::StepManager() {
    engine::Log::Debug("chapter: step " + std::to_string(step));
    // The name is built at run time: step 7 calls Step7. Renaming a step method therefore breaks
    // the chapter without a compile error.
    Invoke("Step" + std::to_string(step), 0);
}

void ChapterManager::CheckStep(float time) { StartRoutine(DelayedStepCheck(time)); }

// The player is tested only before and after the wait: a death and revival in between still advances.
engine::Routine ChapterManager::DelayedStepCheck(float time) {
    if (player->isDie) co_return;
    co_await engine::WaitForSeconds{time};
    if (player->isDie) co_return;
    // Counts from the value found after the wait: if SetStep moved the chapter to 5 meanwhile,
    // this goes on to 6. Two overlapping checks each add one.
    step += 1;
    StepManager();
}

void ChapterManager::UpdateConversation(std::string key, bool isAudio) {
    if (IUIManager* ui = Calls(uiManager)) ui->ShowConversation(key, isAudio);
}

void ChapterManager::UpdateConversation(std::string key, float timedelay, bool isAudio) {
    if (IUIManager* ui = Calls(uiManager)) ui->ShowConversation(key, timedelay, isAudio);
}

// waitTime is spent here before anything is asked of the interface; timedelay is handed on to it.
// The key is moved into the routine, which outlives this call and so needs its own string.
void ChapterManager::UpdateConversation(std::string key, float timedelay, float waitTime, bool isAudio) {
    StartRoutine(ConversationLater(std::move(key), timedelay, waitTime, isAudio));
}

engine::Routine ChapterManager::ConversationLater(std::string key, float timedelay, float waitTime, bool isAudio) {
    co_await engine::WaitForSeconds{waitTime};
    // The interface manager is looked up now, not when the wait began, so one that has gone in
    // between simply drops the line.
    UpdateConversation(key, timedelay, isAudio);
}

void ChapterManager::UpdateObjective(std::string key) {
    if (IUIManager* ui = Calls(uiManager)) ui->ShowObjective(key);
}

void ChapterManager::UpdateObjective(std::string key, float waitTime) {
    StartRoutine(ObjectiveLater(std::move(key), waitTime));
}

engine::Routine ChapterManager::ObjectiveLater(std::string key, float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    // Nothing ties this wait to HideObjective: an objective hidden in the meantime does not stop
    // this one from being shown.
    UpdateObjective(key);
}

void ChapterManager::HideObjective(float waiTime) {
    // Exactly 0 hides within this call, so the caller can show a new objective straight afterwards
    // without a later hide taking it down.
    if (waiTime == 0)
        HideObjectiveNow();
    else
        StartRoutine(HideObjectiveLater(waiTime));
}

engine::Routine ChapterManager::HideObjectiveLater(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    HideObjectiveNow();
}

// Without an interface manager there is no banner to hide: say so instead of failing.
void ChapterManager::HideObjectiveNow() {
    IUIManager* ui = Calls(uiManager);
    if (!ui) {
        engine::Log::Warning("HideObjective: no interface manager on " + DebugPath());
        return;
    }
    ui->HideObjective();
}

void ChapterManager::Freeze() {
    player->IsControl(false);
    // Throws when there is no interface manager. The player's control is already off by then,
    // while the camera input and Forward below are left as they were.
    Interface(uiManager).OnControl(false);
    player->SetCamInput(0);
    PlayerAnimator().SetFloat(Constant::Forward, 0);
}

void ChapterManager::ControlsBack() {
    // Undoes only the two control switches of Freeze; the zeroed camera input and Forward value
    // are not restored here.
    player->IsControl(true);
    Interface(uiManager).OnControl(true);
}

// This and the accessors below follow the links anew on each call, so a replaced controller or
// camera is picked up. The player reference must be set first.
engine::Transform& ChapterManager::Camera() { return player->playerController->cameracontrol->GetTransform(); }

engine::Transform& ChapterManager::Body() { return player->playerController->GetTransform(); }

engine::Transform& ChapterManager::Target(int index) { return *engine::At(pointManager->playerTarget, index); }

engine::Animator& ChapterManager::PlayerAnimator() { return *player->playerController->animator; }

void ChapterManager::PlaySound(std::string name) {
    // A missing audio manager costs only the sound: the warning names it and the calling step
    // carries on.
    if (!audioManager) {
        engine::Log::Warning("PlaySound(\"" + name + "\"): no audio manager on " + DebugPath());
        return;
    }
    audioManager->PLaySound(name);
}

}  // namespace game
