#pragma once
// The rig of four guns against the giant: petroleum then fire, or water then electricity, hurt
// it; a finishing gun stays disarmed, every other shot re-arms its gun after a delay. The guns
// answer only during the fight. An optional guide lights the gun to use next.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ObjectSfx;
class BrakkaGiantControl;

class GunSystemManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GunSystemManager>& t);

    void OnStart() override;

    void FireGun();
    void WaterGun();
    void PetroGun();
    void ElectricGun();
    void ShowGuide();
    void ReSetGun();
    void CheckIndicator();
    // The fight is on and both sides still stand: a shot would count.
    bool InFight() const;

    engine::Ref<engine::ParticleSystem> fireFx;
    engine::Ref<engine::ParticleSystem> waterFx;
    engine::Ref<engine::ParticleSystem> petroFx;
    engine::Ref<engine::ParticleSystem> electricFx;
    engine::Ref<engine::Object> indicatorFire;
    engine::Ref<engine::Object> indicatorWater;
    engine::Ref<engine::Object> indicatorElectric;
    engine::Ref<engine::Object> indicatorPetro;
    engine::Ref<ObjectSfx> sfxFire;
    engine::Ref<ObjectSfx> sfxWater;
    engine::Ref<ObjectSfx> sfxPetro;
    engine::Ref<ObjectSfx> sfxElectric;
    engine::Ref<engine::ParticleSystem> fireSmokeFx;
    engine::Ref<engine::ParticleSystem> electricSmokeFx;
    float timeDelay = 0.0f;
    int currentDameId = 0;
    engine::Ref<BrakkaGiantControl> brakkaGiantControl;
    bool fireIsDone = false;
    bool electricIsDone = false;
    bool haveWater = false;
    bool havePetro = false;
    int brakkaGiantHP = 2;
    bool canShootFire = false;
    bool canShootWater = false;
    bool canShootPetro = false;
    bool canShootElectric = false;
    bool canShowGuide = false;
    // Set by the chapter once the giant's intro hands the controls back, cleared when it replays
    // the intro or the giant goes down; a death ends the fight without it.
    bool isFighting = false;

private:
    // Disarms the gun and plays its shot; false when it was not armed or there is no fight.
    bool Shoot(bool& armed, engine::ParticleSystem& fx, ObjectSfx& sfx);
    void RefreshGuide();
    engine::Routine Rearm(bool& armed);
};

}  // namespace game
