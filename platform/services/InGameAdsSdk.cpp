/*
 * Start-up adds an entry to the phone services' call record first, then sets the current engine
 * instance's flag.
 */
#include "platform/services/InGameAdsSdk.h"

#include "platform/Engine.h"
#include "platform/services/PhoneServices.h"

namespace engine {

InGameAdsSdk& InGameAdsSdk::Current() { return Engine::Current().GetSystem<InGameAdsSdk>(); }

void InGameAdsSdk::Initialize() {
    PhoneServices::Current().Record().Add("ingameads.init");
    Current().initialized_ = true;
}

}  // namespace engine
