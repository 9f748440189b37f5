#include "chapters/chapter4/ReviveChapter4.h"

#include "audio/AudioManager.h"
#include "chapters/chapter4/Chapter4.h"
#include "chapters/chapter4/ObjectChapter4.h"
#include "characters/AlienControl.h"
#include "characters/BrakkaControl.h"
#include "characters/BrakkaGiantControl.h"
#include "characters/GunSystemManager.h"
#include "characters/NpcControl.h"
#include "characters/TrapToAlien.h"
#include "characters/WozzleControl.h"
#include "common/Constant.h"
#include "core/PointManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "world/breakables/Broken.h"
#include "world/hazards/CeilingBroken.h"
#include "world/traps/TrapDoor.h"

namespace game {

namespace {
// The creature's size before its cut-scene makes it grow. Stopping the growth leaves it at
// whatever size it had reached, so Revive2 writes this back on all three axes.
constexpr float kCreatureScale = 1.5f;
constexpr int kGiantHp = 2;
}  // namespace

void ReviveChapter4::Describe(engine::TypeBuilder<ReviveChapter4>& t) {
    t.Field("chapter4", &ReviveChapter4::chapter4)
        .Method("Revive0", &ReviveChapter4::Revive0)
        .Method("Revive1", &ReviveChapter4::Revive1)
        .Method("Revive2", &ReviveChapter4::Revive2)
        .Method("Revive3", &ReviveChapter4::Revive3);
}

// Ends whichever routine the chapter started last. The handle is emptied afterwards, so a second
// call finds nothing and returns early.
void ReviveChapter4::StopHeldRoutine() {
    Chapter4& chapter = *chapter4;
    if (!chapter.heldRoutine) return;
    chapter.StopRoutine(chapter.heldRoutine);
    chapter.heldRoutine = {};
}

void ReviveChapter4::Teleport() {
    const auto [position, rotation] = pointManager->GetReSpawnPoint();
    Player::ins->PlayerTeleport(position, rotation);
}

// StepManager takes no argument, so the step has to be stored before it runs.
void ReviveChapter4::Replay(int step) {
    chapter4->step = step;
    chapter4->StepManager();
}

// The alien's entrance again. A chase still running from before a death by something else ends
// here, and the trap is armed as new: a catch or a firing of the last try counts no more.
void ReviveChapter4::Revive0() {
    Chapter4& chapter = *chapter4;
    ObjectChapter4& objects = *chapter.objectChapter;
    AlienControl& alien = *chapter.alienControl;
    // The chase flag goes down before the alien is moved back to its first position, so the chase
    // does not carry over into the new entrance.
    alien.isChase = false;
    alien.SetPosition(0);
    TrapToAlien& trap = *objects.trapToAlien;
    trap.alienIsFront = false;
    trap.alienIsInside = false;
    trap.canKillAlien = false;
    trap.aliencanChase = false;
    objects.trapDoor->ResetTrap();
    objects.m_colliderLeverSwitch->SetEnabled(true);
    Teleport();
    Replay(7);
    AudioManager::ins->PlayMusic(7, 0.5f);
}

void ReviveChapter4::Revive1() {
    Chapter4& chapter = *chapter4;
    // The hammer routine has to end before its breakables are restored, or it could go on and
    // smash them again during the replay.
    StopHeldRoutine();
    chapter.wozzleControl->SetPosition(5);
    engine::At(chapter.objectChapter->brokens, 2)->TurnBack();
    engine::At(chapter.objectChapter->brokens, 3)->TurnBack();
    Teleport();
    Replay(13);
    AudioManager::ins->PlayMusic(7, 0.5f);
}

// The creature's cut-scene again, frozen as the walk into the room leaves the player. The last
// cut-scene's growth and escape deadline stop first, or the creature would keep growing and the
// ceiling fall in the middle of the replay.
void ReviveChapter4::Revive2() {
    Chapter4& chapter = *chapter4;
    StopHeldRoutine();
    chapter.StopCreatureCutScene();
    chapter.objectChapter->ceilingBroken->TurnBack();
    BrakkaControl& brakka = *chapter.brakkaControl;
    brakka.GetTransform().SetLocalScale({kCreatureScale, kCreatureScale, kCreatureScale});
    brakka.animator->SetBool(Constant::IsKneel, false);
    brakka.animator->Play(Constant::OnGround);
    chapter.wozzleControl->SetPosition(8);
    chapter.quillomenaControl->SetPosition(0);
    chapter.mirrockControl->SetPosition(0);
    chapter.Freeze();
    chapter.Camera().SetLocalRotation(engine::Quaternion::Euler(-10, 0, 0));
    chapter.CutSceneBrakka();
    Teleport();
    AudioManager::ins->PlayMusic(7, 0.5f);
}

void ReviveChapter4::Revive3() {
    Chapter4& chapter = *chapter4;
    chapter.wozzleControl->SetPosition(9);
    chapter.quillomenaControl->SetPosition(1);
    chapter.mirrockControl->SetPosition(1);
    BrakkaGiantControl& giant = *chapter.brakkaGiantControl;
    // The giant is switched off while its object is still active, then given its full hit points
    // and hidden, so the replayed step starts from an unhurt giant that is out of sight.
    giant.OnActive(false);
    giant.Hp = kGiantHp;
    giant.GetObject().SetActive(false);
    chapter.objectChapter->gunSystemManager->ReSetGun();
    chapter.objectChapter->GetItems(0);
    chapter.objectChapter->GetItems(1);
    Teleport();
    Replay(16);
    AudioManager::ins->PlayMusic(8, 0.5f);
}

}  // namespace game
