#pragma once
// A platform that turns about one of its own axes each physics step while active.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace game {

class PlatformRotation : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlatformRotation>& t);

    void OnFixedUpdate() override;
    void SetActive(bool _isActive) { isActive = _isActive; }

    float rotationSpeed = 30;  // degrees per second
    engine::Ref<engine::Transform> platform;
    engine::Vector3 rotationAxis{0, 1, 0};  // in the platform's own frame
    bool isActive = false;
};

}  // namespace game
