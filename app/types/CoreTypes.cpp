/*
 * Registers the framework types the rest of the game builds on, and holds the one entry point that
 * runs every group's registration in order. Each group writes to the same global registry, so the
 * calls share no other state.
 */
#include "app/types/CoreTypes.h"

#include "app/types/AudioTypes.h"
#include "app/types/ChapterTypes.h"
#include "app/types/CharacterTypes.h"
#include "app/types/ControlTypes.h"
#include "app/types/PlayerTypes.h"
#include "app/types/ServiceTypes.h"
#include "app/types/ShellTypes.h"
#include "app/types/UiTypes.h"
#include "app/types/WorldTypes.h"
#include "core/ChapterManager.h"
#include "core/GameManager.h"
#include "core/LayerData.h"
#include "core/ObjectManager.h"
#include "core/PointManager.h"
#include "core/PopUpData.h"
#include "core/ReviveManager.h"
#include "core/sensors/Sensors.h"
#include "platform/TypeRegistry.h"
#include "ui/PopUpChapter.h"

namespace game {

void RegisterCoreTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterAsset<LayerData>("LayerData");
    r.RegisterAsset<PopUpData>("PopUpData");
    r.RegisterComponent<GameManager, engine::Behaviour>("GameManager");
    r.RegisterComponent<PointManager, engine::Behaviour>("PointManager");
    // This and the three registrations below are the bases that the chapter scripts name as their
    // parents, so they have to come before RegisterChapterTypes.
    r.RegisterComponent<ObjectManager, engine::Behaviour>("ObjectManager");
    r.RegisterComponent<ChapterManager, engine::Behaviour>("ChapterManager");
    r.RegisterComponent<ReviveManager, engine::Behaviour>("ReviveManager");
    r.RegisterComponent<PopUpChapter, engine::Behaviour>("PopUpChapter");
    RegisterPlayerTypes();
    RegisterControlTypes();
    RegisterSensorTypes();
}

void RegisterGameTypes() {
    RegisterAudioTypes();
    RegisterWorldTypes();
    // Core types come before the chapters, which are registered last because their classes derive
    // from the managers registered here. A new group goes after the groups that hold its base
    // types.
    RegisterCoreTypes();
    RegisterUiTypes();
    RegisterServiceTypes();
    RegisterShellTypes();
    RegisterCharacterTypes();
    RegisterChapterTypes();
}

}  // namespace game
