#pragma once
// A path laid out in content (world waypoints, the time to run it, how it curves and its ease),
// read by code that builds its own path tween from it.
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace engine {

class TweenPath : public Behaviour {
public:
    static void Describe(TypeBuilder<TweenPath>& t);

    std::vector<Vector3> waypoints;
    float duration = 1;
    PathType pathType = PathType::Linear;
    Ease ease = Ease::OutQuad;
};

}  // namespace engine
