#pragma once
// The controls tutorial of chapter 1's first play: joystick, jump and sprint prompts that stop
// time until answered, then the search for the remote, whose pick-up stores "isTutorial".
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Image;
}

namespace game {

class InputControl;
class Chapter1;
class Crosshair;
class Item;
class UIManager;
class Player;

class Tutorial : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Tutorial>& t);

    // Seconds of the tutorial's own sprint gauge.
    static constexpr float kGaugeSeconds = 6;
    // How far from the remote the look-at places the player.
    static constexpr float kRemoteDistance = 5;

    void OnStart() override;
    void OnUpdate() override;

    void Step0();
    void Sprint();
    void PickUpRemote();
    void Drone();
    void Teleport();

    engine::Ref<engine::Object> joyStick;
    engine::Ref<engine::Object> jump;
    engine::Ref<engine::Object> sprint;
    engine::Ref<engine::Object> sprintIcon;
    engine::Ref<engine::Object> pickUp;
    engine::Ref<engine::Image> dissableSprint;
    engine::Ref<InputControl> inputControl;
    int index = 0;
    engine::Ref<Chapter1> chapter1;
    engine::Ref<Crosshair> crosshair;
    engine::Ref<Item> remote;
    float time = 0;
    bool istutorial = false;
    engine::Ref<UIManager> uiManager;
    engine::Ref<Player> player;
    engine::TweenHandle tween;

private:
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Step8();
    void CheckPickUpRemote();
    void LoockAtRemote();
    bool RunGauge();
    void EndGauge();

    // The remote can also be taken with the interface's own pick-up button or key; each path
    // reports here, and only the first one finishes the tutorial.
    void ListenTo(Item& item);
    void RemoteTaken();
    void FinishPickUp();

    engine::Ref<Item> listened_;
    int listener_ = 0;
    bool remoteTaken_ = false;
    bool finished_ = false;
};

}  // namespace game
