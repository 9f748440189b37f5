#pragma once
// The simulated in-game advertising SDK: the game only starts it, with one static call at boot.
// Every call is recorded, so a test sees a second start; starting again changes nothing.
#include "platform/System.h"

namespace engine {

class InGameAdsSdk : public System {
public:
    static InGameAdsSdk& Current();
    static void Initialize();

    bool Initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace engine
