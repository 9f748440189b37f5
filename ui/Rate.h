#pragma once
// The store-rating pop-up. So far only its closing: the panel shrinks away on real time, since
// the game may be stopped, and then the pop-up hides itself.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class Rate : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Rate>& t);

    // Changes neither time nor audio: the caller has already restarted both.
    void CloseRate();

    engine::Ref<engine::Transform> popUpTrans;
    engine::TweenHandle tween;
};

}  // namespace game
