#pragma once
// A running engine on in-memory content, stepped frame by frame with a fixed dt.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "support/LogCapture.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::RegisterPlatformTypes();
        settings.scenes = {"Test", "Other", "Broken"};
        settings.layers[8] = "Item";
        settings.tags.push_back("Player");
        // Neither phone: the advertising facade's consent test holds at once, with no native
        // bridge and none of its progress lines. Consent tests pick a phone themselves.
        settings.platform = "Editor";
        Restart();
    }

    void TearDown() override {
        engine_.reset();
        content.reset();
        // After the engine is gone, so a throwing OnDestroy counts too.
        const std::string problems = log.FailureProblems();
        if (!problems.empty()) ADD_FAILURE() << problems << "log:\n" << log.Dump();
    }

    // The test provokes a caught failure whose line contains `fragment` on purpose.
    void ExpectFailure(std::string_view fragment) { log.ExpectFailure(fragment); }

    // A new engine (and content) with the current settings.
    void Restart() {
        engine_.reset();
        content = std::make_shared<engine::Content>("/nonexistent-content", settings);
        engine_ = std::make_unique<engine::Engine>(settings);
        engine_->SetContent(content);
    }

    engine::Engine& Engine() { return *engine_; }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) engine_->Frame(dt);
    }

    // Adds the scene under `name` and loads it now. Returns false when the load failed.
    bool LoadScene(const nlohmann::json& scene, const std::string& name = "Test") {
        content->AddFile("scenes/" + name + ".json", scene);
        return engine_->Scenes().LoadNow(name);
    }

    engine::Object* Find(const std::string& path) { return engine_->ActiveScene().Find(path); }

    template <class T>
    T* FindComponent(const std::string& path) {
        engine::Object* o = Find(path);
        return o ? o->GetComponent<T>().Get() : nullptr;
    }

    engine::ProjectSettings settings;
    std::shared_ptr<engine::Content> content;
    LogCapture log;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
