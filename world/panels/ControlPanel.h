#pragma once
// A timing mini-game on an interface panel: the player presses the button while the swinging
// needle points into the marked zone. Enough hits raise `done` and close the panel; a miss holds
// the needle for a second.
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class ControlPanel : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ControlPanel>& t);

    void Select();
    void CheckNeedle();
    void Success();
    void Error();
    void CheckDone();

    engine::SceneEvent done;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> needleTrans;
    engine::Ref<engine::Image> rotationImg;
    engine::Color successColor = engine::Color::White();
    engine::Color errorColor = engine::Color::White();
    float minvalue = 0.0f;
    float maxvalue = 0.0f;
    float value = 0.0f;
    bool isRun = false;
    bool canSelect = false;
    float totalTurn = 0.0f;
    float currentTurn = 0.0f;
    engine::TweenHandle tween;

private:
    engine::Routine Hit();
    engine::Routine Miss();
};

}  // namespace game
