#pragma once
// Chapter 4's respawn handlers, run by name after a paid revive: each puts back what its stretch
// changed (the alien and its trap, the hammer's breakables, the creature's room, the giant and the
// guns), teleports the player to the respawn pose and replays the stretch.
#include "core/ReviveManager.h"

namespace game {

class Chapter4;

class ReviveChapter4 : public ReviveManager {
public:
    static void Describe(engine::TypeBuilder<ReviveChapter4>& t);

    void Revive0();
    void Revive1();
    void Revive2();
    void Revive3();

    engine::Ref<Chapter4> chapter4;

private:
    void StopHeldRoutine();
    void Teleport();
    void Replay(int step);
};

}  // namespace game
