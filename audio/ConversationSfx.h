#pragma once
// The conversation banner's sound relay: scenes place it, and it has nothing to do.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class ConversationSfx : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ConversationSfx>&) {}
};

}  // namespace game
