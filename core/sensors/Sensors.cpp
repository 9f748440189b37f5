/*
 * Turns trigger contacts into player states and scene events. PlayerSensor and WaterSensor both
 * steer the same PlayerController: climb volumes start and end climbing, while water starts
 * swimming. Swimming ends in two steps, as leaving the water clears isUnderWater and SwimMove
 * changes the state once it has ground. Sensor is the general one, raising its events for objects
 * whose CharactorSensor id is in its list.
 */
#include "core/sensors/Sensors.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "common/Constant.h"
#include "common/PlayerState.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/FieldTraits.h"
#include "platform/Object.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

namespace game {

void CharactorSensor::Describe(engine::TypeBuilder<CharactorSensor>& t) { t.Field("id", &CharactorSensor::id); }

void PlayerSensor::Describe(engine::TypeBuilder<PlayerSensor>& t) { t.Field("player", &PlayerSensor::player); }

void PlayerSensor::OnStart() { player = Player::ins; }

void PlayerSensor::OnTriggerEnter(engine::Collider& other) {
    // A dead body starts no climb and dies no second time until Revive clears the flag.
    if (player->isDie) return;
    if (other.CompareTag("DeadZone")) {
        player->IsDie();
    } else if (other.CompareTag("Climb") && player->playerController->playerState != PlayerState::Climb) {
        player->playerController->ChangeState(PlayerState::Climb);
    }
}

void PlayerSensor::OnTriggerExit(engine::Collider& other) {
    // There is no death check as on entry, so a body that died while climbing still drops the
    // Climb state when it leaves the volume.
    if (other.CompareTag("Climb") && player->playerController->playerState != PlayerState::OnGround)
        player->playerController->ChangeState(PlayerState::OnGround);
}

void WaterSensor::Describe(engine::TypeBuilder<WaterSensor>& t) { t.Field("player", &WaterSensor::player); }

void WaterSensor::OnStart() { player = Player::ins; }

void WaterSensor::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    PlayerController& body = *player->playerController;
    // Set outside the state check: a body that left the water and came back before finding ground
    // is still Swimming, but with this flag off.
    body.isUnderWater = true;
    if (body.playerState != PlayerState::Swimming) {
        body.animator->SetFloat(Constant::Forward, 0);
        body.ChangeState(PlayerState::Swimming);
    }
    AudioManager::ins->PlayMusic(3, 1);
}

void WaterSensor::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    player->playerController->isUnderWater = false;
    AudioManager::ins->ResetMusic(0.5f);
}

void Sensor::Describe(engine::TypeBuilder<Sensor>& t) {
    t.Field("enter", &Sensor::enter)
        .Field("exit", &Sensor::exit)
        .Field("m_collider", &Sensor::m_collider)
        .Field("keyids", &Sensor::keyids);
}

// An empty list matches no id, so such a sensor stays silent.
bool Sensor::CheckId(int id) const { return std::find(keyids.begin(), keyids.end(), id) != keyids.end(); }

bool Sensor::Tagged(engine::Collider& other) const {
    // The component is looked up on the collider's own object; a collider without one raises
    // nothing.
    auto tag = other.GetObject().GetComponent<CharactorSensor>();
    return tag && CheckId(tag->id);
}

void Sensor::OnTriggerEnter(engine::Collider& other) {
    if (Tagged(other)) enter.Raise();
}

void Sensor::OnTriggerExit(engine::Collider& other) {
    if (Tagged(other)) exit.Raise();
}

void RegisterSensorTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<CharactorSensor, engine::Behaviour>("CharactorSensor");
    r.RegisterComponent<PlayerSensor, CharactorSensor>("PlayerSensor");
    r.RegisterComponent<WaterSensor, engine::Behaviour>("WaterSensor");
    r.RegisterComponent<CharactorWaterSensor, engine::Behaviour>("CharactorWaterSensor");
    r.RegisterComponent<Sensor, engine::Behaviour>("Sensor");
}

}  // namespace game
