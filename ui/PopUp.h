#pragma once
// The hint pop-up that a chapter's hint offers raise. Only the type exists so far: the interface
// manager holds it and the hint offers find it there.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class PopUp : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PopUp>&) {}
};

}  // namespace game
