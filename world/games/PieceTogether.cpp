/*
 * Counts the pieces reported as placed against the list size taken at start.
 */
#include "world/games/PieceTogether.h"

#include "platform/FieldTraits.h"
#include "platform/Object.h"

namespace game {

void PieceTogether::Describe(engine::TypeBuilder<PieceTogether>& t) {
    t.Field("success", &PieceTogether::success)
        .Field("pieces", &PieceTogether::pieces)
        .Field("currentIndex", &PieceTogether::currentIndex)
        .Method("Init", &PieceTogether::Init)
        .Method("CheckSuccess", &PieceTogether::CheckSuccess);
}

void PieceTogether::OnStart() { totalIndex = static_cast<int>(pieces.size()); }

// Shows the pieces but leaves the count as it is.
void PieceTogether::Init() {
    for (const engine::Ref<engine::Object>& piece : pieces) piece->SetActive(true);
}

void PieceTogether::CheckSuccess() {
    currentIndex += 1;
    // Equality makes the event fire once: with 4 pieces the fourth call raises it and a fifth does
    // not.
    if (currentIndex == totalIndex) success.Raise();
}

}  // namespace game
