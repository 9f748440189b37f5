/*
 * Both ways of recording meet in Commit: Record moves a finished entry into next_, while other
 * callers fill next_ themselves. Commit stores the entry if entries are kept and then raises it to
 * the listeners.
 */
#include "platform/audio/AudioTrace.h"

#include <cstdio>

namespace engine {

const char* AudioEventName(AudioEvent event) {
    switch (event) {
        case AudioEvent::Play:
            return "play";
        case AudioEvent::PlayOneShot:
            return "one-shot";
        case AudioEvent::Pause:
            return "pause";
        case AudioEvent::UnPause:
            return "unpause";
        case AudioEvent::Stop:
            return "stop";
        case AudioEvent::End:
            return "end";
    }
    return "?";
}

std::string AudioTraceEntry::Line() const {
    std::string line = std::string("sound: ") + AudioEventName(event) + " \"" + clip + "\" on " + objectPath;
    // Volume is shown for starts only, and only when it is not 1: a play at 0.5 ends in "at volume
    // 0.50".
    if ((event == AudioEvent::Play || event == AudioEvent::PlayOneShot) && volume != 1.0f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " at volume %.2f", static_cast<double>(volume));
        line += buf;
    }
    if (muted) line += " (muted)";
    return line;
}

void AudioTrace::Record(AudioTraceEntry entry) {
    next_ = std::move(entry);
    Commit();
}

void AudioTrace::Commit() {
    if (keep_) {
        // Copied, not moved, so the strings of next_ keep their storage for the next record.
        entries_.push_back(next_);
        listeners_.Raise("audio trace listener", entries_.back());
    } else {
        listeners_.Raise("audio trace listener", next_);
    }
}

std::vector<std::string> AudioTrace::Lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_) out.push_back(e.Line());
    return out;
}

}  // namespace engine
