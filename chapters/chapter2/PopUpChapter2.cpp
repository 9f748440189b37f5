/*
 * Gives out chapter 2's two hint rewards. Chapter2's offers store a callback's text name, so the
 * names bound in Describe must stay the same as those strings; the keypad is reached through
 * chapter2 and its objectChapter.
 */
#include "chapters/chapter2/PopUpChapter2.h"

#include "chapters/chapter2/Chapter2.h"
#include "chapters/chapter2/ObjectChapter2.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "world/locks/NumberLock.h"

namespace game {

void PopUpChapter2::Describe(engine::TypeBuilder<PopUpChapter2>& t) {
    t.Field("chapter2", &PopUpChapter2::chapter2)
        .Method("Callback0", &PopUpChapter2::Callback0)
        .Method("Callback2", &PopUpChapter2::Callback2);
}

void PopUpChapter2::Callback0() { Player::ins->X2Speed(); }

void PopUpChapter2::Callback2() {
    engine::Log::Debug("chapter 2: the keypad's hint");
    chapter2->objectChapter->numberLock->Highlight();
}

}  // namespace game
