/*
 * Ties a text's place in the current engine's TextRegistry to its enabled state, joining and
 * leaving through paired callbacks.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TextRegistry.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Method("SetText", &Text::SetText);
}

void Text::OnEnable() { TextRegistry::Current().Add(*this); }

void Text::OnDisable() { TextRegistry::Current().Remove(*this); }

}  // namespace engine
