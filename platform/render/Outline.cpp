/*
 * Lists the outline's mode and colour as fields for the registry.
 */
#include "platform/render/Outline.h"

namespace engine {

void Outline::Describe(TypeBuilder<Outline>& t) { t.Field("mode", &Outline::mode).Field("color", &Outline::color); }

}  // namespace engine
