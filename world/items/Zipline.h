#pragma once
// A zipline: selecting it takes the controls away and slides the player along the path laid out
// in the scene, then gives them back. A player who dies on the way stays where the ride ended,
// without controls.
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class TweenPath;
}

namespace game {

class ObjectSfx;
class Player;

class Zipline : public Item {
public:
    static constexpr int kPathResolution = 10;
    static constexpr float kLookAhead = 1.0f;

    static void Describe(engine::TypeBuilder<Zipline>& t);
    // Ends the ride of a player who died on it.
    void OnUpdate() override;
    void Select() override;
    void StartMove();
    void FinishMove();

    engine::Ref<engine::TweenPath> sourcePath;
    engine::Ref<ObjectSfx> objectSfx;

private:
    engine::Ref<Player> player;
    std::vector<engine::Vector3> waypoints;
    bool isMove = false;
    engine::TweenHandle tween;
};

}  // namespace game
