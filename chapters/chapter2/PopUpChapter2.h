#pragma once
// Chapter 2's hint rewards, run by name once the player has watched the hint's advertisement:
// the sprint boost, and the keypad's code lit key by key.
#include "ui/PopUpChapter.h"

namespace game {

class Chapter2;

class PopUpChapter2 : public PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<PopUpChapter2>& t);

    engine::Ref<Chapter2> chapter2;

private:
    void Callback0();
    // A keypad already solved stays solved.
    void Callback2();
};

}  // namespace game
