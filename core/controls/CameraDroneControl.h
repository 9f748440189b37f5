#pragma once
// The drone's look camera: the same look, except that the turn goes to the drone's root object,
// so the drone faces where its camera looks.
#include "core/controls/CameraControl.h"

namespace game {

class CameraDroneControl : public CameraControl {
public:
    static void Describe(engine::TypeBuilder<CameraDroneControl>&) {}

    void CamControl(float x, float y) override;
};

}  // namespace game
