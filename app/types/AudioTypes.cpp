/*
 * Puts the sound records, one asset type and the audio components into the engine's global
 * registry, each under the name given as a string.
 */
#include "app/types/AudioTypes.h"

#include "audio/AudioManager.h"
#include "audio/ConversationAudio.h"
#include "audio/ConversationSfx.h"
#include "audio/PlayerSfx.h"
#include "audio/ObjectSfx.h"
#include "audio/sonexa/ObjectPool.h"
#include "audio/sonexa/SoundController.h"
#include "audio/sonexa/SoundObject.h"
#include "platform/TypeRegistry.h"

namespace game {

void RegisterAudioTypes() {
    auto& r = engine::Registry::Global();
    // Records are registered without a base type, whereas the components below name
    // engine::Behaviour as theirs.
    r.RegisterRecord<Sonexa::Model::TagData>("TagData");
    r.RegisterRecord<Sonexa::Model::SoundTags>("SoundTags");
    r.RegisterRecord<Sonexa::Model::CustomRange>("CustomRange");
    r.RegisterRecord<Sonexa::Model::SoundItem>("SoundItem");
    r.RegisterRecord<Sonexa::Model::CategoryItem>("CategoryItem");
    r.RegisterAsset<Sonexa::Model::SoundControllerData>("SoundControllerData");
    // Content uses the string and not the C++ name: "SoundController" stands for
    // Sonexa::SoundController. Changing the string changes what the schema accepts as "type", so
    // content with the old name no longer validates.
    r.RegisterComponent<Sonexa::SoundController, engine::Behaviour>("SoundController");
    r.RegisterComponent<Sonexa::SoundObject, engine::Behaviour>("SoundObject");
    r.RegisterComponent<Sonexa::ObjectPool, engine::Behaviour>("ObjectPool");
    r.RegisterComponent<ObjectSfx, engine::Behaviour>("ObjectSfx");
    r.RegisterComponent<AudioManager, engine::Behaviour>("AudioManager");
    r.RegisterComponent<ConversationAudio, engine::Behaviour>("ConversationAudio");
    r.RegisterComponent<PlayerSfx, engine::Behaviour>("PlayerSfx");
    r.RegisterComponent<ConversationSfx, engine::Behaviour>("ConversationSfx");
}

}  // namespace game
