#pragma once
// The objective banner: a panel that slides between a hidden and a shown anchored position and
// shows one localised text by key.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/localization/LocalizedString.h"
#include "platform/localization/TableReference.h"
#include "platform/math/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class Objective : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Objective>& t);

    void OnStart() override;

    // Shows `key` at once, sliding in from the hidden position.
    virtual void OnDisplay(std::string key);
    // Only a table referred to by name is looked up; otherwise the text stays as it was.
    void GetString();
    // Stops a slide in that is still running, so it cannot carry the panel back afterwards.
    void Hide();

    engine::LocalizedString localizedString;
    engine::Ref<engine::Text> objectiveTxt;
    engine::Ref<engine::RectTransform> txtTrans;
    engine::Vector2 hidePos;
    engine::Vector2 displayPos;
    engine::TableReference tableReference;
    std::string key;
    bool isDisplay = false;
    float durationDisplay = 1;
    float durationHide = 0.2f;
    // The running hide slide.
    engine::TweenHandle tween;

protected:
    // A slide of the panel's anchored position on scaled time, bound to the panel.
    engine::Tween& SlideTo(engine::Vector2 end, float duration);

private:
    engine::TweenHandle slideIn_;
};

}  // namespace game
