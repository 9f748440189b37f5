#include "platform/ui/Text.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Method("SetText", &Text::SetText);
}

}  // namespace engine
