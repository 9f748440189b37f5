/*
 * Tracks whether an effect is playing and counts its starts, logging with the object's path.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/FieldTraits.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace engine {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnStart() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    // Restarts count too: two plays without a stop between them give 2.
    ++plays_;
    Log::Debug("particles: play " + GetObject().Path());
}

void ParticleSystem::Stop() {
    // Stopping an effect that is not playing logs nothing.
    if (!playing_) return;
    playing_ = false;
    Log::Debug("particles: stop " + GetObject().Path());
}

}  // namespace engine
