/*
 * Registers the chapter's scene references by name, so that they can be filled in from outside and
 * then used by the steps and hint rewards through `objectChapter`.
 */
#include "chapters/chapter3/ObjectChapter3.h"

#include "core/sensors/Sensors.h"
#include "platform/FieldTraits.h"
#include "platform/render/Outline.h"
#include "world/games/RhythmGame.h"
#include "world/items/Gift.h"
#include "world/items/NpcTakeGift.h"
#include "world/locks/NumberRotateLock.h"
#include "world/locks/TakePhoto.h"

namespace game {

// Only this class's own fields are listed; the doors and elevators the chapter also uses are
// inherited.
void ObjectChapter3::Describe(engine::TypeBuilder<ObjectChapter3>& t) {
    t.Field("highlightEffects", &ObjectChapter3::highlightEffects)
        .Field("gifts", &ObjectChapter3::gifts)
        .Field("quillomenaSensor", &ObjectChapter3::quillomenaSensor)
        .Field("npcTakeGifts", &ObjectChapter3::npcTakeGifts)
        .Field("numberRotateLock", &ObjectChapter3::numberRotateLock)
        .Field("takePhoto", &ObjectChapter3::takePhoto)
        .Field("rhythmGame", &ObjectChapter3::rhythmGame);
}

}  // namespace game
