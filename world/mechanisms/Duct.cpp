/*
 * Counts calls and plays the tween when the count meets the total: with totalScrew at 4, the
 * fourth call plays it.
 */
#include "world/mechanisms/Duct.h"

#include "platform/FieldTraits.h"
#include "platform/tween/TweenAnimation.h"

namespace game {

void Duct::Describe(engine::TypeBuilder<Duct>& t) {
    t.Field("DoAnimation", &Duct::DoAnimation)
        .Field("force", &Duct::force)
        .Field("totalScrew", &Duct::totalScrew)
        .Field("indexScrew", &Duct::indexScrew)
        .Method("CheckLock", &Duct::CheckLock);
}

void Duct::CheckLock() {
    indexScrew += 1;
    if (indexScrew == totalScrew) DoAnimation->Play();
}

}  // namespace game
