#pragma once
// The music puzzle: counts the pieces placed and raises `success` once all of them are.
#include <vector>

#include "platform/Component.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"

namespace game {

class PieceTogether : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PieceTogether>& t);

    void OnStart() override;

    void Init();
    void CheckSuccess();

    engine::SceneEvent success;
    std::vector<engine::Ref<engine::Object>> pieces;
    int currentIndex = 0;

private:
    int totalIndex = 0;
};

}  // namespace game
