#pragma once
// A light as state: enabled, intensity, colour and range. Nothing is lit.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {

class Light : public Behaviour {
public:
    static void Describe(TypeBuilder<Light>& t);

    float intensity = 1;
    Color color = Color::White();
    float range = 10;
};

}  // namespace engine
