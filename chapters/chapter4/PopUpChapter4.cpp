/*
 * Binds two parameterless callbacks by name, one acting on the player singleton, the other
 * reaching through the chapter's object registry.
 */
#include "chapters/chapter4/PopUpChapter4.h"

#include "chapters/chapter4/Chapter4.h"
#include "chapters/chapter4/ObjectChapter4.h"
#include "characters/GunSystemManager.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"

namespace game {

void PopUpChapter4::Describe(engine::TypeBuilder<PopUpChapter4>& t) {
    t.Field("chapter4", &PopUpChapter4::chapter4)
        .Method("Callback0", &PopUpChapter4::Callback0)
        .Method("Callback1", &PopUpChapter4::Callback1);
}

void PopUpChapter4::Callback0() { Player::ins->X2Speed(); }

// Every link of this chain must be set, as nothing here tests for null.
void PopUpChapter4::Callback1() { chapter4->objectChapter->gunSystemManager->ShowGuide(); }

}  // namespace game
