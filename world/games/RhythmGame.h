#pragma once
// The piano game: lanes of notes slide toward a hit marker and the player taps each note in time.
// Every lane finished raises `success` two seconds after the last; a miss on any lane raises
// `defeat` and closes the game.
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneEvent.h"
#include "platform/TypeRegistry.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace game {

class NoteLane;

class RhythmGame : public engine::Behaviour {
public:
    static constexpr float kSuccessDelay = 2;

    static void Describe(engine::TypeBuilder<RhythmGame>& t);

    void OnEnable() override;

    void PlaySound(engine::AudioClipPtr audioClip);
    void LaneComplete();
    void Success();
    void Defeat();

    engine::SceneEvent success;
    engine::SceneEvent defeat;
    std::vector<engine::Ref<NoteLane>> noteLanes;
    engine::Ref<engine::AudioSource> audioSource;
    // Lanes that have reported completion; never reset.
    int indexLaneComplete = 0;

private:
    engine::Routine SuccessRoutine();
};

}  // namespace game
