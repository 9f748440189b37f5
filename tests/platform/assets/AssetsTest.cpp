/*
 * Loads audio clips by address through Assets and checks when the handle finishes and when its
 * callbacks run. A load is started in one frame and answers in a later one, whether it succeeds or
 * fails, so the tests look at the handle before and after Step. Callbacks go through the engine's
 * failure handling and can be tied to a component.
 */
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioTypes.h"
#include "support/EngineFixture.h"
#include "support/TestComponents.h"

using namespace engine;
using namespace testing_support;

namespace {

class AssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        RegisterTestComponents();
        EngineFixture::SetUp();
        content->AddFile("audio/catalogue.json", {{"clips", {{{"name", "CC100"}, {"length", 2.5}}}}});
    }
};

// The catalogue holds CC100 but not CC999, so one load succeeds and the other fails; both have to
// call back exactly once, and the failure has no result.
TEST_F(AssetsTest, LoadAnswersOnALaterFrame) {
    struct Case {
        const char* address;
        OperationStatus status;
        const char* clip;
    };
    const Case cases[] = {
        {"CC100", OperationStatus::Succeeded, "CC100"},
        {"CC999", OperationStatus::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        log.Clear();
        std::vector<std::string> heard;
        AudioClipHandle h = Assets::LoadAudioClipAsync(c.address);
        h.AddCompleted([&](const AudioClipHandle& done) {
            heard.push_back(std::string(OperationStatusName(done.Status())) + ":" +
                            (done.Result() ? done.Result()->Name() : "none"));
        });
        EXPECT_FALSE(h.IsDone()) << "never inside the call";
        EXPECT_TRUE(heard.empty());
        Step();
        EXPECT_TRUE(h.IsDone());
        EXPECT_EQ(h.Status(), c.status);
        EXPECT_EQ(h.Result() ? h.Result()->Name() : "", c.clip);
        EXPECT_EQ(heard.size(), 1u);
        const bool failed = c.status == OperationStatus::Failed;
        // Compares in both directions: the error must be logged for the failed load and must be
        // absent for the good one.
        EXPECT_EQ(
            log.Contains(std::string("no audio clip at address \"") + c.address + "\"", LogLevel::Error),
            failed);
        Step();
        EXPECT_EQ(heard.size(), 1u) << "callbacks run once";
    }
}

TEST_F(AssetsTest, CallbacksRunInsideTheFailureBoundaryOnLaterFrames) {
    ExpectFailure("missing reference: the target is unset [in operation completion]");
    AudioClipHandle h = Assets::LoadAudioClipAsync("CC100");
    int later = 0, kept = 0;
    h.AddCompleted([](const AudioClipHandle&) {
        throw MissingReferenceError("missing reference: the target is unset");
    });
    h.AddCompleted([&](const AudioClipHandle&) { ++kept; });
    Step();
    EXPECT_EQ(kept, 1) << "a failing callback does not stop the next";
    EXPECT_TRUE(log.Contains("operation completion", LogLevel::Error));

    h.AddCompleted([&](const AudioClipHandle&) { ++later; });
    EXPECT_EQ(later, 0) << "a callback on a finished load still waits for a frame";
    Step();
    EXPECT_EQ(later, 1);

    // A callback tied to a component is dropped once that component is gone.
    Object& voice = Engine().CreateObject("Voice");
    // Declared outside the lambda, so the handle outlives the component and can still be checked
    // after the object is gone. It also tells onUpdate whether the load has been started.
    AudioClipHandle second;
    voice.AddComponent<Recorder>().onUpdate = [&](Recorder& self) {
        if (second.IsValid()) return;
        second = Assets::LoadAudioClipAsync("CC100");
        second.AddCompleted(self, [&](const AudioClipHandle&) { ++later; });
        // Destroyed in the frame that starts the load, so the owner is gone before the load can
        // answer.
        Destroy(&self.GetObject());
    };
    // The first frame starts the load and destroys the object, the second finishes the load;
    // `later` stays at 1 because the tied callback was dropped.
    Step(2);
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(later, 1);
}

TEST_F(AssetsTest, CompletesWhileTimeIsStopped) {
    Time::SetTimeScale(0);
    AudioClipHandle h = Assets::LoadAudioClipAsync("CC100");
    Step();
    EXPECT_EQ(h.Status(), OperationStatus::Succeeded);
}

}  // namespace
