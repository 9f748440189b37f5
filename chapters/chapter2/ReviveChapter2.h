#pragma once
// Chapter 2's respawn handlers, run by name after a paid revive: back to the current respawn
// pose with the chapter's music; the chapter goes on from its step.
#include "core/ReviveManager.h"

namespace game {

class Chapter2;

class ReviveChapter2 : public ReviveManager {
public:
    static constexpr int kFirstTeleport = 1;

    static void Describe(engine::TypeBuilder<ReviveChapter2>& t);

    void Revive0();
    void Revive1();

    engine::Ref<Chapter2> chapter2;

private:
    void BackToRespawnPoint();
};

}  // namespace game
