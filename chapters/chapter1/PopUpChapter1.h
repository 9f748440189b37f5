#pragma once
// Chapter 1's hint rewards, run by name once the player has watched the hint's advertisement.
#include "ui/PopUpChapter.h"

namespace game {

class Chapter1;

class PopUpChapter1 : public PopUpChapter {
public:
    static void Describe(engine::TypeBuilder<PopUpChapter1>& t);

    engine::Ref<Chapter1> chapter1;

private:
    // A reward whose target is already done (a switch open, a group taken) does nothing.
    void Callback0();
    void Callback1();
    void Callback2();
    void Callback3();
    void Callback4();
    void Callback5();
    void Callback6();
    void Callback8();
    void Callback9();
};

}  // namespace game
