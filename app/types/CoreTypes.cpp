#include "core/CoreTypes.h"

#include "audio/AudioTypes.h"
#include "chapters/ChapterTypes.h"
#include "characters/CharacterTypes.h"
#include "core/ChapterManager.h"
#include "core/GameManager.h"
#include "core/LayerData.h"
#include "core/PopUpData.h"
#include "core/ObjectManager.h"
#include "core/PointManager.h"
#include "core/PopUpChapter.h"
#include "core/ReviveManager.h"
#include "core/controls/ControlTypes.h"
#include "core/player/PlayerTypes.h"
#include "core/sensors/Sensors.h"
#include "platform/TypeRegistry.h"
#include "services/ServiceTypes.h"
#include "shell/ShellTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace game {

void RegisterCoreTypes() {
    auto& r = engine::Registry::Global();
    r.RegisterAsset<LayerData>("LayerData");
    r.RegisterAsset<PopUpData>("PopUpData");
    r.RegisterComponent<GameManager, engine::Behaviour>("GameManager");
    r.RegisterComponent<PointManager, engine::Behaviour>("PointManager");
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
    RegisterCoreTypes();
    RegisterUiTypes();
    RegisterServiceTypes();
    RegisterShellTypes();
    RegisterCharacterTypes();
    RegisterChapterTypes();
}

}  // namespace game
