#pragma once
// Chapter 1's respawn handlers, run by name after a paid revive: back to the current respawn
// pose with the chapter's music, and for the creature's stretch its reveal replayed.
#include "core/ReviveManager.h"

namespace game {

class Chapter1;

class ReviveChapter1 : public ReviveManager {
public:
    static void Describe(engine::TypeBuilder<ReviveChapter1>& t);

    void Revive0();
    void Revive1();
    void Revive2();

    engine::Ref<Chapter1> chapter1;

private:
    void BackToRespawnPoint();
};

}  // namespace game
