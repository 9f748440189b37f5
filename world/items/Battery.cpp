/*
 * Deactivates its own object first, so handlers of `success` already find the battery hidden.
 */
#include "world/items/Battery.h"

#include "platform/Object.h"

namespace game {

void Battery::Select() {
    GetObject().SetActive(false);
    PlaySuccess();
}

}  // namespace game
