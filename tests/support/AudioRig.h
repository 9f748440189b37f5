#pragma once
// The audio objects a game scene needs (audio manager, music, effects and voice sources) and the
// content behind them: a clip catalogue and a small sound database.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Content.h"

namespace testing_support {

// Clips "track0".."track8" (30 s), and the sounds named in `sounds` (0.3 s each), plus any voice
// clips named in `voices` (2 s each); the sound-object template "SoundObject".
void AddAudioContent(engine::Content& content, const std::vector<std::string>& sounds = {"click", "jump", "pickup"},
                     const std::vector<std::string>& voices = {});

// Root objects "Audio", "Music", "Sfx" (the sound controller and its pool) and "Voice".
nlohmann::json AudioRigObjects();

// How many times `clip` started playing (as a clip or a one-shot) in the running engine.
int SoundStarts(const std::string& clip);

}  // namespace testing_support
