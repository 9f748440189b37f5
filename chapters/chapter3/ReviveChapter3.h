#pragma once
// Chapter 3's respawn handlers, run by name after a paid revive: the piano scene undone, a plain
// return to the respawn pose, and for Scourella's stretch her threat and chase replayed.
#include "core/ReviveManager.h"

namespace game {

class Chapter3;

class ReviveChapter3 : public ReviveManager {
public:
    static constexpr int kThreatStep = 12;

    static void Describe(engine::TypeBuilder<ReviveChapter3>& t);

    void Revive0();
    void Revive1();
    // Past the chase (step 13 on) the threat is not replayed: the player only goes back.
    void Revive2();

    engine::Ref<Chapter3> chapter3;

private:
    void Teleport();
};

}  // namespace game
