/*
 * Starts an audio clip load by handing the caller an unfinished handle and scheduling the
 * catalogue lookup on the operation queue. The lookup later finishes the shared data behind that
 * handle, with a clip or an error text.
 */
#include "platform/assets/Assets.h"

#include <string>

#include "platform/LoadContext.h"
#include "platform/Log.h"
#include "platform/assets/OperationQueue.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

AudioClipHandle Assets::LoadAudioClipAsync(std::string_view address) {
    // Made here, not in the pump: a system created while the engine walks its systems is unsafe.
    AudioSystem::Current();
    AudioClipHandle handle = AudioClipHandle::Create();
    auto data = handle.Shared();
    // The closure owns a copy of the address, since the caller's view may be gone by then.
    OperationQueue::Current().Schedule(data, [data, key = std::string(address)](OperationCore&) {
        std::string why;
        try {
            if (AudioClipPtr clip = AudioSystem::Current().FindClip(key)) {
                data->Succeed(std::move(clip));
                return;
            }
            why = "no audio clip at address \"" + key + "\"";
        } catch (const ContentError& e) {
            why = "cannot load audio clip \"" + key + "\": " + e.what();
        }
        Log::Error("Assets: " + why);
        data->Fail(why);
    });
    return handle;
}

}  // namespace engine
