/*
 * Adds the shell's components to the engine's global registry, pairing each class with its name as
 * a string and engine::Behaviour as its base.
 */
#include "app/types/ShellTypes.h"

#include "platform/TypeRegistry.h"
#include "shell/CheckChapter.h"
#include "shell/Intro.h"
#include "shell/LanguegeManager.h"
#include "shell/LoadChapter.h"
#include "shell/LoadingScene.h"
#include "shell/LocalizedText.h"
#include "shell/MainSceneManager.h"
#include "shell/SaveDataManager.h"
#include "shell/Setting.h"
#include "shell/VersionManager.h"

namespace game {

void RegisterShellTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<LoadingScene, engine::Behaviour>("LoadingScene");
    r.RegisterComponent<Setting, engine::Behaviour>("Setting");
    r.RegisterComponent<LoadChapter, engine::Behaviour>("LoadChapter");
    r.RegisterComponent<Intro, engine::Behaviour>("Intro");
    r.RegisterComponent<MainSceneManager, engine::Behaviour>("MainSceneManager");
    r.RegisterComponent<LocalizedText, engine::Behaviour>("LocalizedText");
    // The key repeats the class's own spelling letter for letter. A lookup by name has to use the
    // same letters, so changing the string here also changes what the type is found under.
    r.RegisterComponent<LanguegeManager, engine::Behaviour>("LanguegeManager");
    r.RegisterComponent<CheckChapter, engine::Behaviour>("CheckChapter");
    r.RegisterComponent<VersionManager, engine::Behaviour>("VersionManager");
    r.RegisterComponent<SaveDataManager, engine::Behaviour>("SaveDataManager");
}

}  // namespace game
