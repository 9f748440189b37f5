#pragma once
// The record of what the audio sources did (start, stop, pause, end, ...): nothing is heard, so
// tests and the runner read this instead. Listeners see each entry as it is recorded.
#include <string>
#include <vector>

#include "platform/ListenerList.h"

namespace engine {

enum class AudioEvent { Play, PlayOneShot, Pause, UnPause, Stop, End };

const char* AudioEventName(AudioEvent event);

struct AudioTraceEntry {
    AudioEvent event = AudioEvent::Play;
    std::string objectPath;
    std::string clip;
    float volume = 1;  // the source's volume (times the scale of a one-shot)
    bool muted = false;
    double time = 0;     // real time since the engine started
    float position = 0;  // playback position in the clip

    // The runner's story line: `sound: play "click" on Canvas/Jump`.
    std::string Line() const;
};

class AudioTrace {
public:
    using Listener = ListenerList<const AudioTraceEntry&>::Callback;

    void Record(AudioTraceEntry entry);
    // The entry to fill for the next record; `Commit` records it. Its strings keep their storage
    // from one record to the next, so a trace that only feeds listeners does not allocate.
    AudioTraceEntry& Next() { return next_; }
    void Commit();
    const std::vector<AudioTraceEntry>& Entries() const { return entries_; }
    // Tests read the kept entries; a long run (the runner) only listens, so it keeps none.
    void SetKeepEntries(bool keep) { keep_ = keep; }
    bool KeepEntries() const { return keep_; }
    std::vector<std::string> Lines() const;
    void Clear() { entries_.clear(); }

    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }

private:
    std::vector<AudioTraceEntry> entries_;
    AudioTraceEntry next_;
    bool keep_ = true;
    ListenerList<const AudioTraceEntry&> listeners_;
};

}  // namespace engine
