/*
 * Enters boot and menu components in the global type registry, each with engine::Behaviour as its
 * base.
 */
#include "shell/ShellTypes.h"

#include "platform/TypeRegistry.h"
#include "shell/Intro.h"
#include "shell/LoadChapter.h"
#include "shell/LoadingScene.h"
#include "shell/LocalizedText.h"
#include "shell/MainSceneManager.h"
#include "shell/Setting.h"

namespace game {

// The string is the name a component is registered under. It does not follow a renamed class, so
// the two have to be changed separately.
void RegisterShellTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterComponent<LoadingScene, engine::Behaviour>("LoadingScene");
    r.RegisterComponent<Setting, engine::Behaviour>("Setting");
    r.RegisterComponent<LoadChapter, engine::Behaviour>("LoadChapter");
    r.RegisterComponent<Intro, engine::Behaviour>("Intro");
    r.RegisterComponent<MainSceneManager, engine::Behaviour>("MainSceneManager");
    r.RegisterComponent<LocalizedText, engine::Behaviour>("LocalizedText");
}

}  // namespace game
