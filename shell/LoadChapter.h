#pragma once
// The chapter loader of the menu: one second after a request (the black fade's time) it loads
// "Chapter" + number in the background. One request per menu visit; later ones are ignored and
// leave the stored chapter as it is.
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace game {

class LoadChapter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LoadChapter>& t);

    void OnStart() override;
    // False when a request of this visit came first; the accepted chapter is stored as the one
    // to continue.
    bool Loadchapter(int index);

    bool isDone = false;  // read by nothing
    int currentChapter = 0;
    bool isLoadChapter = false;

    const std::string& ChapterName() const { return chaptername_; }

private:
    engine::Routine LoadScene();

    std::string chaptername_;
};

}  // namespace game
