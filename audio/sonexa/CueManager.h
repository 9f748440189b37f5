#pragma once
// Keeps the reusable cues: hands out a free one (making one only when all play) and pauses,
// resumes or stops every cue that plays.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/sonexa/SoundCue.h"

namespace Sonexa {

class CueManager {
public:
    CueManager() = default;
    explicit CueManager(int initialCapacity) { _soundCues.reserve(static_cast<size_t>(std::max(0, initialCapacity))); }

    std::shared_ptr<SoundCue> GetSoundCue();
    // Cues that callbacks start while this runs are left playing.
    void StopAllCues(bool shouldCallOnEndCallback);
    void PauseAllCues();
    // A cue started after the pause is played again from its start: kept as the game has it.
    void ResumeAllCues();
    static void OnPlayKilled_handler(SoundCue& cue, const std::shared_ptr<SoundCueProxy>& proxy);

    const std::vector<std::shared_ptr<SoundCue>>& Cues() const { return _soundCues; }

private:
    std::vector<std::shared_ptr<SoundCue>> _soundCues;
    uint64_t taken_ = 0;
};

}  // namespace Sonexa
