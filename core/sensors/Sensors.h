#pragma once
// Trigger contacts turned into game events: numbered colliders, the player's body sensor (dead
// zones and climbing), water volumes, and the generic enter/exit relay of the scenes.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace engine {
class Collider;
}

namespace game {

class Player;

// A number on a collider of the player or of a character.
class CharactorSensor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CharactorSensor>& t);
    int id = 0;
};

class PlayerSensor : public CharactorSensor {
public:
    static void Describe(engine::TypeBuilder<PlayerSensor>& t);
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<Player> player;
};

class WaterSensor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<WaterSensor>& t);
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<Player> player;
};

class CharactorWaterSensor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CharactorWaterSensor>&) {}
};

class Sensor : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Sensor>& t);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    bool CheckId(int id) const;

    engine::SceneEvent enter;
    engine::SceneEvent exit;
    engine::Ref<engine::Collider> m_collider;
    std::vector<int> keyids;

private:
    bool Tagged(engine::Collider& other) const;
};

void RegisterSensorTypes();

}  // namespace game
