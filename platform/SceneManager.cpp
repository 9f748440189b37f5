/*
 * Loads scenes by name and swaps them into the engine. Requests are only recorded, a plain one as
 * a single pending name and a background one in a list, until ActivatePending acts on them;
 * LoadNow activates directly when no frame is running. Each route checks the name against the
 * build settings first, and the switch itself goes through Activate.
 */
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) { Engine::Current().Scenes().RequestLoad(name); }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().Scenes().RequestLoadAsync(name);
}

Scene& SceneManager::ActiveScene() { return Engine::Current().ActiveScene(); }
const std::string& SceneManager::ActiveSceneName() { return Engine::Current().ActiveScene().Name(); }

bool SceneManager::InBuild(std::string_view name) const {
    if (engine_.Settings().SceneIndex(name) >= 0) return true;
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
    return false;
}

void SceneManager::RequestLoad(std::string_view name) {
    // One name is kept, so a later valid request replaces an earlier one, while a refused name
    // leaves the earlier one in place.
    if (InBuild(name)) pending_ = std::string(name);
}

std::shared_ptr<AsyncLoad> SceneManager::RequestLoadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene_ = std::string(name);
    // The caller gets an operation even for a refused name; it is already marked failed and never
    // joins the list.
    if (!InBuild(name)) {
        op->failed_ = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

bool SceneManager::LoadNow(std::string_view name) {
    if (!InBuild(name)) return false;
    // Inside a frame the scene being replaced is still running (the caller may be one of its
    // components): the switch waits for the end of the frame, as LoadScene does.
    if (engine_.InFrame()) {
        Log::Warning("SceneManager::LoadNow('" + std::string(name) +
                     "') was called inside a frame: the scene loads at the end of the frame");
        pending_ = std::string(name);
        // True here means the request was accepted, not that the scene has loaded.
        return true;
    }
    return Activate(std::string(name));
}

bool SceneManager::Activate(const std::string& name) {
    Content* content = engine_.GetContent();
    if (!content) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no content folder is set");
        return false;
    }
    std::vector<std::unique_ptr<Object>> roots;
    try {
        // The roots are built before the current scene is replaced, so a ContentError leaves that
        // scene in place.
        roots = content->BuildScene(name);
    } catch (const ContentError& e) {
        Log::Error(std::string("Scene '") + name + "' couldn't be loaded: " + e.what());
        return false;
    }
    engine_.ReplaceScene(std::make_unique<Scene>(name), std::move(roots));
    Log::Debug("scene: " + name + " loaded");
    listeners_.Raise("scene loaded listener", name);
    return true;
}

void SceneManager::ActivatePending() {
    if (!pending_.empty()) {
        // Emptied before activating, so that a load requested during the activation is kept for
        // the next call.
        std::string name = std::exchange(pending_, {});
        Activate(name);
    }
    // Background loads advance one frame each; the first ready and allowed one activates.
    bool activated = false;
    // A copy: the scene being activated may start loads of its own; they begin next frame.
    const auto loads = async_;
    for (auto& op : loads) {
        const int needed = std::max(1, engine_.Settings().sceneLoadFrames);
        if (op->framesLoaded_ < needed) {
            ++op->framesLoaded_;
            // Progress stops at 0.9 until activation: with 4 frames needed it goes 0.225, 0.45,
            // 0.675, 0.9. Activation comes in a later call at the earliest.
            op->progress_ = 0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(needed);
            continue;
        }
        if (!op->allowActivation_ || activated) continue;
        // Set before the outcome is known, so a failed activation also uses up this call's turn.
        activated = true;
        if (Activate(op->scene_)) {
            op->progress_ = 1;
            op->done_ = true;
        } else {
            op->failed_ = true;
        }
    }
    // Removes by flag instead of clearing the list, which keeps waiting loads and those added
    // during activation.
    std::erase_if(async_, [](auto& op) { return op->done_ || op->failed_; });
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) { return listeners_.Add(std::move(fn)); }

void SceneManager::RemoveLoadedListener(int id) { listeners_.Remove(id); }

}  // namespace engine
