#pragma once
// The asset loader: audio clips by address, loaded asynchronously. An address is the name of a
// clip in the audio catalogue (voice lines are clips named by their localisation key, "CC100").
// A load always answers on a later frame; an unknown address fails it with an error line.
#include <string_view>

#include "platform/assets/AsyncOperation.h"
#include "platform/audio/AudioClip.h"

namespace engine {

using AudioClipHandle = AsyncOperationHandle<AudioClipPtr>;

class Assets {
public:
    static AudioClipHandle LoadAudioClipAsync(std::string_view address);
};

}  // namespace engine
