#pragma once
// Loads scenes by name: at once (the switch happens at the end of the frame) or in the
// background with progress and activation held back until allowed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ListenerList.h"

namespace engine {

class Engine;
class Scene;

class AsyncLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // A load of a name the build does not hold never completes.
    bool Failed() const { return failed_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    int framesLoaded_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // The facade game code uses; each reaches the running engine.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();

    // Loads and activates now, outside the frame (the runner's boot, tests). False on failure.
    // Called inside a frame it only requests the load, which happens at the end of the frame.
    bool LoadNow(std::string_view name);
    void RequestLoad(std::string_view name);
    std::shared_ptr<AsyncLoad> RequestLoadAsync(std::string_view name);
    // Called by the engine at the end of every frame.
    void ActivatePending();

    int AddLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveLoadedListener(int id);

private:
    bool InBuild(std::string_view name) const;
    bool Activate(const std::string& name);

    Engine& engine_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    ListenerList<const std::string&> listeners_;
};

}  // namespace engine
