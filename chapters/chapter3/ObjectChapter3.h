#pragma once
// Chapter 3's registry of scene objects: the item groups of every chapter plus the outline
// highlights the story switches, the five gifts and their receivers, Quillomena's sensor, the
// wheel lock, the photo spot and the piano game.
#include <vector>

#include "core/ObjectManager.h"

namespace engine {
class Outline;
}

namespace game {

class Gift;
class NpcTakeGift;
class NumberRotateLock;
class RhythmGame;
class Sensor;
class TakePhoto;

class ObjectChapter3 : public ObjectManager {
public:
    static void Describe(engine::TypeBuilder<ObjectChapter3>& t);

    std::vector<engine::Ref<engine::Outline>> highlightEffects;
    std::vector<engine::Ref<Gift>> gifts;
    engine::Ref<Sensor> quillomenaSensor;
    std::vector<engine::Ref<NpcTakeGift>> npcTakeGifts;
    engine::Ref<NumberRotateLock> numberRotateLock;
    engine::Ref<TakePhoto> takePhoto;
    engine::Ref<RhythmGame> rhythmGame;
};

}  // namespace game
