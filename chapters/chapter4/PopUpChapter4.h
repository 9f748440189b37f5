#pragma once
// Chapter 4's hint rewards, run by name once the player has watched the hint's advertisement:
// the sprint boost, and the gun rig's guide during the giant fight.
#include "ui/PopUpChapter.h"

namespace game {

class Chapter4;

class PopUpChapter4 : public PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<PopUpChapter4>& t);

    engine::Ref<Chapter4> chapter4;

private:
    void Callback0();
    void Callback1();
};

}  // namespace game
