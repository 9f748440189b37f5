#pragma once
// The drone's teleport button: sends the drone back to the chapter's current teleport pose.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class Player;
class PointManager;

class Teleport : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Teleport>& t);

    void OnStart() override;

    // Clicks on every press; without a point registry the drone stays and the miss is logged.
    void OnTeleport();

    engine::Ref<Player> player;
    engine::Ref<PointManager> pointManager;

private:
    // The chapter's registry, else the scene's own; the chapter script may come later than the
    // button, so it is looked up again while it is missing.
    void FindPointManager();
};

}  // namespace game
