#pragma once
// Chapter 4's registry of scene objects: the breakables of the stand-up and of Wozzle's hammer,
// the creature room's ceiling, the gun rig of the giant fight, the alien trap with its machine
// part and the collider of its lever.
#include <vector>

#include "core/ObjectManager.h"

namespace engine {
class Outline;
class Collider;
}  // namespace engine

namespace game {

class Broken;
class CeilingBroken;
class GunSystemManager;
class TrapToAlien;
class TrapDoor;

class ObjectChapter4 : public ObjectManager {
public:
    static void Describe(engine::TypeBuilder<ObjectChapter4>& t);

    std::vector<engine::Ref<engine::Outline>> highlightEffects;
    std::vector<engine::Ref<engine::Object>> HandcuffBrakka;
    // 0 and 1 burst as the player stands up; 2 and 3 are Wozzle's to smash.
    std::vector<engine::Ref<Broken>> brokens;
    engine::Ref<CeilingBroken> ceilingBroken;
    engine::Ref<GunSystemManager> gunSystemManager;
    engine::Ref<TrapToAlien> trapToAlien;
    engine::Ref<TrapDoor> trapDoor;
    engine::Ref<engine::Collider> m_colliderLeverSwitch;
};

}  // namespace game
