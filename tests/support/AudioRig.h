#pragma once
// The audio objects a game scene needs (audio manager, music, effects and voice sources) and the
// content behind them: a clip catalogue and a small sound database.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Content.h"

namespace testing_support {

// Clips "track0".."track8" (30 s), and the sounds named in `sounds` (0.3 s each), plus any voice
// clips named in `voices` (2 s each).
void AddAudioContent(engine::Content& content, const std::vector<std::string>& sounds = {"click", "jump", "pickup"},
                     const std::vector<std::string>& voices = {});

// Root objects "Audio", "Music", "Sfx" and "Voice".
nlohmann::json AudioRigObjects();

}  // namespace testing_support
