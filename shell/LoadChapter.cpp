/*
 * Takes a chapter request, records it and starts the scene load from a coroutine. `isLoadChapter`
 * is the gate: it goes up before anything is stored, so a second press during the wait cannot
 * change `chaptername_`, which the routine reads only when it wakes.
 */
#include "shell/LoadChapter.h"

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"

namespace game {

void LoadChapter::Describe(engine::TypeBuilder<LoadChapter>& t) {
    t.Field("isDone", &LoadChapter::isDone)
        .Field("currentChapter", &LoadChapter::currentChapter)
        .Field("isLoadChapter", &LoadChapter::isLoadChapter)
        .Method("Loadchapter", &LoadChapter::Loadchapter);
}

void LoadChapter::OnStart() { isLoadChapter = false; }

bool LoadChapter::Loadchapter(int index) {
    if (isLoadChapter) return false;
    isLoadChapter = true;
    engine::Prefs::SetInt(Constant::currentChapter, index);
    // Index 2 gives "Chapter2", which has to be the scene's name.
    chaptername_ = "Chapter" + std::to_string(index);
    currentChapter = index;
    StartRoutine(LoadScene());
    return true;
}

engine::Routine LoadChapter::LoadScene() {
    co_await engine::WaitForSeconds{1};
    // A name the build lacks is logged by the scene manager; the menu stays.
    engine::SceneManager::LoadSceneAsync(chaptername_);
}

}  // namespace game
