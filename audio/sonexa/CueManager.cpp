/*
 * Recycles sound cues: GetSoundCue returns the first one that is not playing, and the kill handler
 * it installs strips an ended cue of its callbacks and proxy, so they do not carry over to its
 * next use. A rising serial number records the order in which cues were taken.
 */
#include "audio/sonexa/CueManager.h"

#include "audio/sonexa/SoundCueProxy.h"

namespace Sonexa {

std::shared_ptr<SoundCue> CueManager::GetSoundCue() {
    std::shared_ptr<SoundCue> cue;
    for (const auto& c : _soundCues)
        if (!c->IsPlaying()) {
            cue = c;
            break;
        }
    if (!cue) {
        // The list never shrinks, so its size serves as the next unique ID: 0 for the first cue, 1
        // for the second.
        cue = std::make_shared<SoundCue>(static_cast<int>(_soundCues.size()));
        _soundCues.push_back(cue);
    }
    cue->OnPlayKilled(&CueManager::OnPlayKilled_handler);
    cue->PlaySerial(++taken_);
    return cue;
}

// By index, and only cues taken before the call: end callbacks may take and start cues, which
// grows the list under the loop.
void CueManager::StopAllCues(bool shouldCallOnEndCallback) {
    // With 5 cues taken so far, one that a callback takes during the loop gets serial 6 and is
    // passed over.
    const uint64_t before = taken_;
    for (size_t i = 0; i < _soundCues.size(); ++i) {
        std::shared_ptr<SoundCue> cue = _soundCues[i];
        if (cue->IsPlaying() && cue->PlaySerial() <= before) cue->Stop(shouldCallOnEndCallback);
    }
}

void CueManager::PauseAllCues() {
    for (size_t i = 0; i < _soundCues.size(); ++i)
        if (_soundCues[i]->IsPlaying()) _soundCues[i]->Pause();
}

void CueManager::ResumeAllCues() {
    for (size_t i = 0; i < _soundCues.size(); ++i)
        if (_soundCues[i]->IsPlaying()) _soundCues[i]->Resume();
}

void CueManager::OnPlayKilled_handler(SoundCue& cue, const std::shared_ptr<SoundCueProxy>& proxy) {
    cue.OnPlayKilled(nullptr);
    cue.OnPlayCueEnded(nullptr);
    cue.OnPlayEnded(nullptr);
    if (proxy) proxy->SoundCue(nullptr);
}

}  // namespace Sonexa
