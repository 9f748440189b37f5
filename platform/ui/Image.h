#pragma once
// A picture by sprite name. fillAmount (0..1) is how much of it shows, for bars and radial timers.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);

    std::string sprite;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetFillAmount(float amount);
};

}  // namespace engine
