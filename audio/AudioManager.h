#pragma once
// The scene's one audio facade: music by track index, named sound effects, global pause and
// resume, and the sound and music switches from the menu.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace game {

class AudioManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AudioManager>& t);

    static inline engine::Ref<AudioManager> ins;

    void OnCreate() override;
    void OnStart() override;

    void PLaySound(std::string name);

    bool canPlaySound = true;
    bool canPlayMusic = true;
};

}  // namespace game
