#pragma once
// The per-scene registry: layer masks, the look-camera switch, the key counts and the chapter
// script, plus the move on to the next chapter.
#include <memory>

#include "core/LayerData.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class CameraControllerManager;
class ItemManager;
class ChapterManager;

class GameManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GameManager>& t);

    static inline engine::Ref<GameManager> ins;

    void OnCreate() override;

    // Moves on to the next chapter: false (nothing written, nothing loaded) once the last
    // chapter is reached.
    bool CheckNextChapter();

    std::shared_ptr<LayerData> layerData;
    engine::Ref<CameraControllerManager> cameraController;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<ChapterManager> chapterManager;
    int currentChapter = 0;
};

}  // namespace game
