/*
 * Lists the path's four fields for the type registry under their content names; no tween is made
 * here.
 */
#include "platform/tween/TweenPath.h"

namespace engine {

void TweenPath::Describe(TypeBuilder<TweenPath>& t) {
    t.Field("waypoints", &TweenPath::waypoints)
        .Field("duration", &TweenPath::duration)
        .Field("pathType", &TweenPath::pathType)
        .Field("ease", &TweenPath::ease);
}

}  // namespace engine
