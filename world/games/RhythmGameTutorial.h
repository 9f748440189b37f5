#pragma once
// The piano game's one-note lesson: the note rides to the marker, time stops and a prompt asks
// for the tap; the tap plays the note, hands over to the real tap button and starts the first lane.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace game {

class RhythmGame;

class RhythmGameTutorial : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<RhythmGameTutorial>& t);

    void OnStart() override;
    void OnUpdate() override;
    void NoteTap();

    engine::Ref<RhythmGame> rhythmGame;
    engine::Ref<engine::Transform> note;
    engine::AudioClipPtr noteSfx;
    engine::Vector3 direction{-1, 0, 0};
    engine::Ref<engine::Transform> noteCheck;
    float speed = 1;
    engine::Ref<engine::Object> TapButtonTutorial;
    engine::Ref<engine::Object> TapButton;
    bool canMove = false;
};

}  // namespace game
