#pragma once
// A particle effect as state: playing or stopped, nothing is drawn. Every play and stop writes a
// debug line ("particles: play <path>") so a run's log shows when effects fire.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);

    void OnStart() override;

    // Playing a playing effect starts it again.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // How many times it was started; tests and the story read it.
    int PlayCount() const { return plays_; }

    bool playOnAwake = false;

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
