#pragma once
// The "DroneChase" scene of the main-road data: its chapter script and respawn handler (its clips
// are in the data folder's catalogue). Shared by the drone-and-chase road and the play actions.
#include <nlohmann/json.hpp>

#include "core/ChapterManager.h"
#include "core/PointManager.h"
#include "core/ReviveManager.h"
#include "core/player/DroneController.h"
#include "core/player/Player.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "tests/e2e/MainRoadRig.h"

namespace drone_chase {

// The chapter script: the drone's engine starts with step 1; the switch's event is answered.
class DroneChaseChapter : public game::ChapterManager {
public:
    static void Describe(engine::TypeBuilder<DroneChaseChapter>& t) {
        t.Method("Step1", &DroneChaseChapter::Step1).Method("OnSwitchOpened", &DroneChaseChapter::OnSwitchOpened);
    }
    void OnStart() override {
        GetIns();
        SetStep(1);
    }
    void Step1() {
        engine::Log::Debug("DroneChase: Step1");
        game::Player::ins->droneController->StartEngine();
    }
    void OnSwitchOpened() { engine::Log::Debug("DroneChase: switch opened"); }
};

class DroneChaseRevive : public game::ReviveManager {
public:
    static void Describe(engine::TypeBuilder<DroneChaseRevive>& t) { t.Method("Revive0", &DroneChaseRevive::Revive0); }
    void Revive0() {
        const auto [position, rotation] = pointManager->GetReSpawnPoint();
        game::Player::ins->PlayerTeleport(position, rotation);
        engine::Log::Debug("DroneChase: Revive0");
    }
};

inline void RegisterTypes() {
    main_road::RegisterTypes();
    auto& r = engine::Registry::Global();
    r.RegisterComponent<DroneChaseChapter, game::ChapterManager>("DroneChaseChapter");
    r.RegisterComponent<DroneChaseRevive, game::ReviveManager>("DroneChaseRevive");
}

}  // namespace drone_chase
