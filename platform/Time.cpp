/*
 * Puts the shared static clock state back to its starting values.
 */
#include "platform/Time.h"

namespace engine {

void Time::Reset() {
    time_ = delta_ = unscaledTime_ = unscaledDelta_ = 0;
    fixedDelta_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
