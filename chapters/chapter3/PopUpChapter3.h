#pragma once
// Chapter 3's hint rewards, run by name once the player has watched the hint's advertisement.
#include "ui/PopUpChapter.h"

namespace game {

class Chapter3;

class PopUpChapter3 : public PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<PopUpChapter3>& t);

    engine::Ref<Chapter3> chapter3;

private:
    void Callback0();
    void Callback1();
    void Callback2();
    // The lock solves itself; once solved, by hand or by an earlier reward, nothing happens.
    void Callback3();
};

}  // namespace game
