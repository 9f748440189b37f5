#pragma once
// The audio of one engine: the clip catalogue, the sources that sound and the trace. Sources
// advance in the tweens phase (step 8 of the frame) on its real delta time, after animation events
// and routines of the frame have started what they start.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/System.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTrace.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
public:
    static constexpr const char* kCatalogueFile = "audio/catalogue.json";

    static AudioSystem& Current();

    // The catalogue clip named `name`, or null. The catalogue is read from content on first use;
    // a missing or malformed catalogue throws ContentError.
    AudioClipPtr FindClip(std::string_view name);
    const std::vector<AudioClipPtr>& Clips();

    AudioTrace& Trace() { return trace_; }

    void AdvanceTweens(float scaledDt, float realDt) override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);
    void LoadCatalogue();

    bool loaded_ = false;
    std::vector<AudioClipPtr> clips_;
    std::map<std::string, AudioClipPtr, std::less<>> byName_;
    std::vector<Ref<AudioSource>> advancing_;
    std::vector<Ref<AudioSource>> sounding_;
    AudioTrace trace_;
};

}  // namespace engine
