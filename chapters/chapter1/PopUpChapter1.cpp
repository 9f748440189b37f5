/*
 * Carries out the rewards that Chapter1 names in its SetPopUp calls: the name given there has to
 * be one of those registered in Describe. The handlers reach the chapter's progress and its object
 * registry through chapter1, which must be set, or call the player directly.
 */
#include "chapters/chapter1/PopUpChapter1.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "chapters/chapter1/Chapter1.h"
#include "chapters/chapter1/ObjectChapter1.h"
#include "common/Constant.h"
#include "core/Item.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "world/hazards/FlameShrowerManager.h"
#include "world/locks/ClickLock.h"

namespace game {

namespace {
constexpr int kBatteryGroup = 1;
constexpr int kBatteries = 2;
constexpr int kHiddenGroup = 4;
constexpr int kHintLock = 1;
}  // namespace

void PopUpChapter1::Describe(engine::TypeBuilder<PopUpChapter1>& t) {
    t.Field("chapter1", &PopUpChapter1::chapter1)
        .Method("Callback0", &PopUpChapter1::Callback0)
        .Method("Callback1", &PopUpChapter1::Callback1)
        .Method("Callback2", &PopUpChapter1::Callback2)
        .Method("Callback3", &PopUpChapter1::Callback3)
        .Method("Callback4", &PopUpChapter1::Callback4)
        .Method("Callback5", &PopUpChapter1::Callback5)
        .Method("Callback6", &PopUpChapter1::Callback6)
        .Method("Callback8", &PopUpChapter1::Callback8)
        .Method("Callback9", &PopUpChapter1::Callback9);
}

void PopUpChapter1::Callback0() { Player::ins->X2Speed(); }

// Both batteries at once; an offer paid for after the second one was found has nothing to give.
void PopUpChapter1::Callback1() {
    Chapter1& chapter = *chapter1;
    if (chapter.takeAllBaterry || chapter.numberBattery >= kBatteries) return;
    // Set before the items are selected, so that a FindBaterry call they lead to already takes the
    // all-at-once path.
    chapter.takeAllBaterry = true;
    chapter.objectChapter->SelectItems(kBatteryGroup, false);
    AudioManager::ins->PLaySound(std::string(Constant::pickup));
}

void PopUpChapter1::Callback2() { chapter1->objectChapter->flameShrowerManager->ImmuteFire(); }

void PopUpChapter1::Callback3() {}

void PopUpChapter1::Callback4() {
    ClickLock& lock = *engine::At(chapter1->objectChapter->clickLocks, kHintLock);
    if (lock.isOpen) return;
    lock.OnConllisonDrone(engine::Vector3{});
}

void PopUpChapter1::Callback5() { Player::ins->JumpFurther(); }

// Gives nothing itself but puts up another offer, whose reward is Callback0.
void PopUpChapter1::Callback6() { SetPopUp(3, "H11", "CB0", "Callback0"); }

void PopUpChapter1::Callback8() {
    Items& group = engine::At(chapter1->objectChapter->items, kHiddenGroup);
    // An item counts as taken when its reference is empty or its object is inactive. With one
    // active item among three the test is false and the group is selected; an empty group counts
    // as taken and nothing happens.
    const bool allTaken = std::none_of(group.items.begin(), group.items.end(), [](const engine::Ref<Item>& item) {
        return item && item->GetObject().ActiveInHierarchy();
    });
    if (allTaken) return;
    group.SelectItems(false);
}

void PopUpChapter1::Callback9() {}

}  // namespace game
