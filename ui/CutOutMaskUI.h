#pragma once
// An interface image that shows only outside the area a mask writes to the stencil: each time
// its material is asked for, it hands out a fresh copy of the normal one with the stencil
// comparison set to not-equal.
#include "platform/ui/Image.h"

namespace game {

class CutOutMaskUI : public engine::Image {
public:
    static constexpr const char* kStencilComp = "_StencilComp";
    static constexpr int kNotEqual = 6;

    engine::MaterialPtr GetMaterialForRendering() const override;
};

}  // namespace game
