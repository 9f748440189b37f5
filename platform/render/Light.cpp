/*
 * Lists the light's intensity, colour and range as fields for the registry.
 */
#include "platform/render/Light.h"

#include "platform/FieldTraits.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("intensity", &Light::intensity).Field("color", &Light::color).Field("range", &Light::range);
}

}  // namespace engine
