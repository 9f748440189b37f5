/*
 * Changes the stencil comparison on a copy, so the base image's material keeps its own.
 */
#include "ui/CutOutMaskUI.h"

namespace game {

engine::MaterialPtr CutOutMaskUI::GetMaterialForRendering() const {
    auto copy = std::make_shared<engine::Material>(*Image::GetMaterialForRendering());
    copy->SetInt(kStencilComp, kNotEqual);
    return copy;
}

}  // namespace game
