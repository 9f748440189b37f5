#pragma once
// Chapter 1's registry of scene objects: the item groups of every chapter plus the diving suit's
// overlay and kill volume and the ending's trigger sensor.
#include "core/ObjectManager.h"

namespace game {

class Sensor;

class ObjectChapter1 : public ObjectManager {
public:
    static void Describe(engine::TypeBuilder<ObjectChapter1>& t);

    engine::Ref<engine::Object> DivingsuitUI;
    engine::Ref<Sensor> sensor;
    engine::Ref<engine::Object> deadZone;
};

}  // namespace game
