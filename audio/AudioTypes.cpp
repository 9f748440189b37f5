/*
 * Adds the sound database's types and the audio components to the engine's global registry: plain
 * records, one asset type and behaviours.
 */
#include "audio/AudioTypes.h"

#include "audio/AudioManager.h"
#include "audio/ConversationAudio.h"
#include "audio/PlayerSfx.h"
#include "audio/sonexa/SoundController.h"
#include "platform/TypeRegistry.h"

namespace game {

void RegisterAudioTypes() {
    auto& r = engine::Registry::Global();
    // Records go in before what holds them: a CategoryItem has a list of SoundItem, and
    // SoundControllerData a list of CategoryItem.
    r.RegisterRecord<Sonexa::Model::CustomRange>("CustomRange");
    r.RegisterRecord<Sonexa::Model::SoundItem>("SoundItem");
    r.RegisterRecord<Sonexa::Model::CategoryItem>("CategoryItem");
    r.RegisterAsset<Sonexa::Model::SoundControllerData>("SoundControllerData");
    r.RegisterComponent<Sonexa::SoundController, engine::Behaviour>("SoundController");
    r.RegisterComponent<AudioManager, engine::Behaviour>("AudioManager");
    r.RegisterComponent<ConversationAudio, engine::Behaviour>("ConversationAudio");
    r.RegisterComponent<PlayerSfx, engine::Behaviour>("PlayerSfx");
}

}  // namespace game
