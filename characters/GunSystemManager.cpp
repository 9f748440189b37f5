/*
 * Turns gun presses into shots, and shots into hits on the giant when the right liquid went
 * before. Each gun passes through Shoot, which checks and clears its armed flag; the liquid guns
 * then set haveWater or havePetro, and the finishing guns read them. A finisher without its liquid
 * is re-armed by a timer, while one that hits starts no timer. ReSetGun returns the rig to its
 * starting state for another try.
 */
#include "characters/GunSystemManager.h"

#include "audio/ObjectSfx.h"
#include "characters/BrakkaGiantControl.h"
#include "core/player/Player.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void GunSystemManager::Describe(engine::TypeBuilder<GunSystemManager>& t) {
    t.Field("fireFx", &GunSystemManager::fireFx)
        .Field("waterFx", &GunSystemManager::waterFx)
        .Field("petroFx", &GunSystemManager::petroFx)
        .Field("electricFx", &GunSystemManager::electricFx)
        .Field("indicatorFire", &GunSystemManager::indicatorFire)
        .Field("indicatorWater", &GunSystemManager::indicatorWater)
        .Field("indicatorElectric", &GunSystemManager::indicatorElectric)
        .Field("indicatorPetro", &GunSystemManager::indicatorPetro)
        .Field("sfxFire", &GunSystemManager::sfxFire)
        .Field("sfxWater", &GunSystemManager::sfxWater)
        .Field("sfxPetro", &GunSystemManager::sfxPetro)
        .Field("sfxElectric", &GunSystemManager::sfxElectric)
        .Field("fireSmokeFx", &GunSystemManager::fireSmokeFx)
        .Field("electricSmokeFx", &GunSystemManager::electricSmokeFx)
        .Field("timeDelay", &GunSystemManager::timeDelay)
        .Field("currentDameId", &GunSystemManager::currentDameId)
        .Field("brakkaGiantControl", &GunSystemManager::brakkaGiantControl)
        .Field("fireIsDone", &GunSystemManager::fireIsDone)
        .Field("electricIsDone", &GunSystemManager::electricIsDone)
        .Field("haveWater", &GunSystemManager::haveWater)
        .Field("havePetro", &GunSystemManager::havePetro)
        .Field("brakkaGiantHP", &GunSystemManager::brakkaGiantHP)
        .Field("canShootFire", &GunSystemManager::canShootFire)
        .Field("canShootWater", &GunSystemManager::canShootWater)
        .Field("canShootPetro", &GunSystemManager::canShootPetro)
        .Field("canShootElectric", &GunSystemManager::canShootElectric)
        .Field("canShowGuide", &GunSystemManager::canShowGuide)
        .Field("isFighting", &GunSystemManager::isFighting)
        .Method("FireGun", &GunSystemManager::FireGun)
        .Method("WaterGun", &GunSystemManager::WaterGun)
        .Method("PetroGun", &GunSystemManager::PetroGun)
        .Method("ElectricGun", &GunSystemManager::ElectricGun)
        .Method("ShowGuide", &GunSystemManager::ShowGuide)
        .Method("ReSetGun", &GunSystemManager::ReSetGun)
        .Method("CheckIndicator", &GunSystemManager::CheckIndicator);
}

// The flags default to false, so no gun is armed before this runs.
void GunSystemManager::OnStart() {
    canShootFire = true;
    canShootWater = true;
    canShootPetro = true;
    canShootElectric = true;
}

bool GunSystemManager::InFight() const {
    // The giant's Hp is read last and only when the other two tests pass.
    return isFighting && !Player::Dead() && brakkaGiantControl->Hp > 0;
}

// The flag is the caller's own canShoot field, cleared at once so that a second press before
// re-arming is refused. A refused shot changes nothing and plays nothing.
bool GunSystemManager::Shoot(bool& armed, engine::ParticleSystem& fx, ObjectSfx& sfx) {
    if (!armed || !InFight()) return false;
    armed = false;
    fx.Play();
    sfx.PlayOneShot();
    return true;
}

void GunSystemManager::RefreshGuide() {
    if (canShowGuide) CheckIndicator();
}

// The reference is used after the wait, so it must outlive the routine; callers pass fields of
// this object, not locals.
engine::Routine GunSystemManager::Rearm(bool& armed) {
    co_await engine::WaitForSeconds{timeDelay};
    armed = true;
}

void GunSystemManager::WaterGun() {
    if (!Shoot(canShootWater, *waterFx, *sfxWater)) return;
    // Set before the refresh, so the guide already takes the water into account.
    haveWater = true;
    RefreshGuide();
    StartRoutine(Rearm(canShootWater));
}

void GunSystemManager::PetroGun() {
    if (!Shoot(canShootPetro, *petroFx, *sfxPetro)) return;
    havePetro = true;
    RefreshGuide();
    StartRoutine(Rearm(canShootPetro));
}

void GunSystemManager::FireGun() {
    if (!Shoot(canShootFire, *fireFx, *sfxFire)) return;
    // Fire uses up the water even when it does no damage: after water then fire, electricity needs
    // water again.
    haveWater = false;
    RefreshGuide();
    if (!havePetro) {
        StartRoutine(Rearm(canShootFire));
        return;
    }
    // No timer starts on this path, so the gun stays disarmed until ReSetGun. The electric gun
    // does the same, so a giant with 2 Hp takes one hit from each.
    brakkaGiantControl->TakeDameFire();
    fireSmokeFx->GetObject().SetActive(true);
    fireIsDone = true;
}

void GunSystemManager::ElectricGun() {
    if (!Shoot(canShootElectric, *electricFx, *sfxElectric)) return;
    RefreshGuide();
    // The mirror of fire: electricity removes the petroleum, hit or not, so petroleum then
    // electricity leaves the fire gun without its fuel.
    havePetro = false;
    if (!haveWater) {
        StartRoutine(Rearm(canShootElectric));
        return;
    }
    brakkaGiantControl->TakeDameElectric();
    electricIsDone = true;
    electricSmokeFx->GetObject().SetActive(true);
}

// The guide stays on from here, as ReSetGun leaves canShowGuide alone; before this call
// RefreshGuide does nothing.
void GunSystemManager::ShowGuide() {
    canShowGuide = true;
    CheckIndicator();
}

void GunSystemManager::ReSetGun() {
    fireIsDone = false;
    electricIsDone = false;
    haveWater = false;
    havePetro = false;
    canShootFire = true;
    canShootWater = true;
    canShootPetro = true;
    canShootElectric = true;
    fireSmokeFx->GetObject().SetActive(false);
    electricSmokeFx->GetObject().SetActive(false);
    // Comes after the flags are cleared, so a guide in use starts over at water.
    RefreshGuide();
}

// Everything goes dark first, so one indicator at most is lit afterwards.
void GunSystemManager::CheckIndicator() {
    indicatorFire->SetActive(false);
    indicatorWater->SetActive(false);
    indicatorElectric->SetActive(false);
    indicatorPetro->SetActive(false);
    engine::Ref<engine::Object>* next = nullptr;
    // A finished hit points to the other pair: after the fire hit, water is lit, then electricity
    // once haveWater is set. With neither hit done the water pair comes first, unless only
    // petroleum is loaded, which lights fire. Each branch sets next, so the dereference below is
    // never null.
    if (fireIsDone)
        next = haveWater ? &indicatorElectric : &indicatorWater;
    else if (electricIsDone)
        next = havePetro ? &indicatorFire : &indicatorPetro;
    else if (haveWater)
        next = &indicatorElectric;
    else
        next = havePetro ? &indicatorFire : &indicatorWater;
    (*next)->SetActive(true);
}

}  // namespace game
