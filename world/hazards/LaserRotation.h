#pragma once
// A laser carried by a turning platform: switched on and off together; ResetPos stands the
// platform straight and lets it turn again after a delay, leaving the beam as it is.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class Laser;
class PlatformRotation;

class LaserRotation : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LaserRotation>& t);

    void SetActive(bool _isActive);
    void ResetPos();

    engine::Ref<PlatformRotation> platformRotation;
    engine::Ref<Laser> laser;
    float timeStartDelay = 2;

private:
    engine::Routine StartAgain();
};

}  // namespace game
