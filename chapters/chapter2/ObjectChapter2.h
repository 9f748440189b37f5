#pragma once
// Chapter 2's registry of scene objects: the two hand-overs, the laser room's rotating laser,
// alarm lamp and keypad, besides the lifts and item groups of every chapter.
#include "core/ObjectManager.h"

namespace game {

class NpcGiveItem;
class LaserRotation;
class LightWarning;
class NumberLock;

class ObjectChapter2 : public ObjectManager {
public:
    static void Describe(engine::TypeBuilder<ObjectChapter2>& t);

    engine::Ref<NpcGiveItem> surgeonGiveItem;
    engine::Ref<NpcGiveItem> varnholtGiveItem;
    engine::Ref<LaserRotation> laserRotation;
    engine::Ref<LightWarning> lightWarning;
    engine::Ref<NumberLock> numberLock;
};

}  // namespace game
