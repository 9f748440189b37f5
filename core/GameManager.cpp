/*
 * Publishes the scene's manager through a static reference and advances the saved chapter number.
 * The preference, not the field, is the source for the advance: a stored 1 becomes 2 and loads
 * "Chapter2", while a stored 4 stops there.
 */
#include "core/GameManager.h"

#include <string>

#include "common/Constant.h"
#include "platform/FieldTraits.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"

namespace game {

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("layerData", &GameManager::layerData)
        .Field("cameraController", &GameManager::cameraController)
        .Field("itemManager", &GameManager::itemManager)
        .Field("chapterManager", &GameManager::chapterManager)
        .Field("currentChapter", &GameManager::currentChapter)
        .Method("CheckNextChapter", &GameManager::CheckNextChapter);
}

void GameManager::OnCreate() { ins = this; }

bool GameManager::CheckNextChapter() {
    // The field takes the stored value even when the call then returns false; with nothing stored
    // it counts from 0, so Chapter1 comes next.
    currentChapter = engine::Prefs::GetInt(Constant::currentChapter, 0);
    if (currentChapter >= Constant::maxChapter) return false;
    currentChapter += 1;
    engine::Prefs::SetInt(Constant::currentChapter, currentChapter);
    engine::SceneManager::LoadSceneAsync("Chapter" + std::to_string(currentChapter));
    return true;
}

}  // namespace game
