/*
 * Keeps cameras sorted by creation number, next to the ambient light. Dead references are dropped
 * whenever the list is changed or read.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace engine {

RenderSystem& RenderSystem::Current() {
    return Engine::Current().GetSystem<RenderSystem>();
}

void RenderSystem::AddCamera(Camera& camera) {
    // Dead references must go first, as the search below reads through each one; dropping the
    // camera itself prevents a second entry.
    std::erase_if(cameras_, [&](const Ref<Camera>& r) { return !r || r.Get() == &camera; });
    // With 1 and 5 listed, a camera numbered 3 goes in before 5.
    auto pos = std::upper_bound(cameras_.begin(), cameras_.end(), camera.CreationSeq(),
                                [](uint64_t seq, const Ref<Camera>& r) { return seq < r->CreationSeq(); });
    cameras_.insert(pos, Ref<Camera>(&camera));
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase_if(cameras_, [&](const Ref<Camera>& r) { return !r || r.Get() == &camera; });
}

const std::vector<Ref<Camera>>& RenderSystem::Cameras() {
    std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
    return cameras_;
}

void RenderSystem::OnSceneUnloaded() {
    ambientMode = AmbientLightMode::Skybox;
    ambientLight = RenderSettings::kDefaultAmbient;
}

}  // namespace engine
