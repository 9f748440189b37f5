#pragma once
// Chapter 1's registry of scene objects: the item groups of every chapter plus the glass pane of the
// ending, the diving suit's overlay and kill volume, the exit sensor, the lamp and the flame jets.
#include "core/ObjectManager.h"

namespace game {

class Sensor;
class Glass;
class LightControl;
class FlameShrowerManager;

class ObjectChapter1 : public ObjectManager {
public:
    static void Describe(engine::TypeBuilder<ObjectChapter1>& t);

    engine::Ref<Glass> glass;
    engine::Ref<engine::Object> DivingsuitUI;
    engine::Ref<Sensor> sensor;
    engine::Ref<LightControl> lightElevator;
    engine::Ref<engine::Object> deadZone;
    engine::Ref<FlameShrowerManager> flameShrowerManager;
};

}  // namespace game
