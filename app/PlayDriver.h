#pragma once
// Performs a play on the running game, one frame at a time, through the engine's scripted input
// only. The runner and the end-to-end tests call BeforeFrame before every frame; it reads what the
// previous frames did (scene, screen texts, log lines, positions) and queues this frame's touches
// and keys. Tests append actions as they go and check the game between them.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/Play.h"
#include "app/PlaySteering.h"

namespace engine {
class Object;
}

namespace app {

class PlayDriver {
public:
    // `frameSeconds` is the runner's step, which paces gestures.
    PlayDriver(Play play, double frameSeconds);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    void BeforeFrame();
    // A caught failure logged in the frame just run, other than the ones the play expects, fails
    // the play at once. BeforeFrame does this too, for callers that step without it.
    void AfterFrame();
    // The run is over: a play that ended well fails when a failure it expects never came.
    void Conclude();
    // More actions after the ones given; a driver that was idle goes on with them.
    void Append(const Play& more);
    // A restart action was reached: the runner boots the game again, then carries on.
    bool TakeRestart();
    // The game stopped under the play (it quit, say): a failure, unless it came during the last
    // action once that action's input was given, which ends the play well.
    void Abort(const std::string& why);

    bool Finished() const { return Idle() && !failed_; }
    // Every action given so far has ended.
    bool Idle() const { return index_ >= play_.actions.size(); }
    bool Failed() const { return failed_; }
    // "play failed at action 3 (waitScene MainScene): timed out after 30 s"
    const std::string& Failure() const { return failure_; }
    // The action under way, counted from 1.
    size_t CurrentAction() const { return index_ + 1; }

private:
    enum class Step { Running, Done, Failed };

    Step Run(const PlayAction& a);
    Step Fail(const std::string& why);
    // The failure names the play's time rather than an action, which may have ended.
    void FailCaught(const std::string& line);
    // How every failure ends the play: the fingers lifted, the reason kept with the last checkpoint.
    void Stop(std::string failure);
    Step Gesture(const PlayAction& a);
    Step Hold(const PlayAction& a);
    Step Release();
    Step Steer();
    Step WaitUntil(const PlayAction& a);
    // Why a tap on the widget at `screen` would not reach it, or empty when it would.
    std::string Cover(engine::Object& widget, engine::Vector2 screen);
    bool WorldOnScreen(const std::string& path, engine::Vector2& screen, std::string& error);
    void End();
    bool SawLog(const std::string& text);
    // The action has run for `seconds` of game time.
    bool Expired(double seconds) const;

    Play play_;
    double dt_;
    size_t index_ = 0;
    int frame_ = 0;         // frames since the action began
    double startTime_ = 0;  // game time when it began
    bool started_ = false;
    bool restart_ = false;
    bool released_ = false;  // a hold let go in the last frame
    bool failed_ = false;
    std::string failure_;
    engine::Vector2 from_, to_;  // a gesture's screen points
    bool stickHeld_ = false;     // a held joystick's finger is down
    std::unique_ptr<PlaySteering> steering_;
    std::string checkpoint_;  // the last one passed, for failures
    engine::Ref<engine::Object> waitedObject_;  // waitUntil inactive: the object found when it began

    int sink_ = 0;
    std::mutex logMutex_;  // services may log from another thread
    std::vector<std::string> log_;  // lines since the one the last waitLog matched
    std::optional<std::string> caught_;  // the first caught failure the play does not expect
    std::vector<bool> expectedSeen_;   // per expected failure
};

}  // namespace app
