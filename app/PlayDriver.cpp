/*
 * Runs a play as a state machine that moves on once before each game frame. BeforeFrame first
 * checks for a caught failure, then starts the current action and passes it to Run, whose handlers
 * answer Running, Done or Failed; finished actions chain within one call until one needs a frame.
 * Handlers tell where they are from frame_ and startTime_, which BeforeFrame sets at the start of
 * an action, and queue touches and keys on the scripted input. A log sink, possibly on another
 * thread, fills log_, caught_ and expectedSeen_ under logMutex_ for the waits and the failure
 * checks to read.
 */
#include "app/PlayDriver.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/StoryLog.h"
#include "core/ChapterManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/games/NoteLane.h"

namespace app {

namespace {

// "walkTo Key", or "walkTo Key, parts/a.json: action 4" for an action an included play gave.
std::string Named(const PlayAction& a) { return a.source.empty() ? a.Describe() : a.Describe() + ", " + a.source; }

// Why a finger cannot use the widget found at an action's path, or nullptr when it can.
const char* Unusable(const engine::Object* o) {
    // The null test must stay first, and callers rely on it: they use the object without another
    // check once this returns nullptr.
    if (!o) return "no widget at that path";
    if (!o->ActiveInHierarchy()) return "the widget is not active";
    return nullptr;
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

// Separate fingers let a joystick stay held while a later tap, drag or look plays out.
// PlaySteering uses the same stick and look fingers, so a walk has to take the stick over first
// (see Steer).
int FingerOf(ActionKind kind) {
    switch (kind) {
    case ActionKind::Joystick:
        return kStickFinger;
    case ActionKind::Look:
        return kLookFinger;
    default:
        return kButtonFinger;
    }
}

// Actions that end once their input is given: a game quitting under the last of them did what
// the play asked.
bool IsInput(ActionKind kind) {
    switch (kind) {
    case ActionKind::Tap:
    case ActionKind::Drag:
    case ActionKind::Joystick:
    case ActionKind::Release:
    case ActionKind::Look:
    case ActionKind::Key:
        return true;
    default:
        return false;
    }
}

// Depth first, in child order. An inactive object hides its whole branch, so a chapter under it is
// not found.
game::ChapterManager* FindChapter(engine::Object& o) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (auto c = o.GetComponent<game::ChapterManager>()) return c.Get();
    for (const auto& child : o.Children())
        if (game::ChapterManager* c = FindChapter(*child)) return c;
    return nullptr;
}

// Looks in the active scene only, while FindPlayObject falls back to the kept scene as well.
game::ChapterManager* ActiveChapter() {
    for (const auto& root : engine::Engine::Current().ActiveScene().Roots())
        if (game::ChapterManager* c = FindChapter(*root)) return c;
    return nullptr;
}

// The whole text has to match, unlike SawLog, which accepts a fragment.
bool TextShown(const std::string& text) {
    bool met = false;
    ForEachVisibleText([&](engine::Text& t) { met = met || t.text == text; });
    return met;
}

}  // namespace

// expectedSeen_ is sized from the member play_, since the parameter has been moved from by then.
// That works because the class declares play_ before it.
PlayDriver::PlayDriver(Play play, double frameSeconds)
    : play_(std::move(play)), dt_(frameSeconds), expectedSeen_(play_.expectedFailures.size(), false) {
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(logMutex_);
        // Failure lines are kept too, expected or not, so a waitLog can wait for one.
        log_.push_back(line.text);
        if (!line.failure) return;
        bool expected = false;
        for (size_t i = 0; i < play_.expectedFailures.size(); ++i) {
            // The loop goes on after a match because one line can satisfy several entries: with
            // "door" and "door shut" expected, the line "door shut twice" marks both.
            if (line.text.find(play_.expectedFailures[i]) == std::string::npos) continue;
            expectedSeen_[i] = true;
            expected = true;
        }
        // The first one fails the play: later ones would only follow from it.
        if (!expected && !caught_) caught_ = line.text;
    });
}

void PlayDriver::AfterFrame() {
    if (failed_) return;
    std::string first;
    {
        // The lock covers only taking the line out. FailCaught runs after it is released, because
        // the sink takes the same non-recursive mutex and a line logged on this thread meanwhile
        // could lock up.
        std::lock_guard lock(logMutex_);
        if (!caught_) return;
        first = std::move(*caught_);
        caught_.reset();
    }
    FailCaught(first);
}

void PlayDriver::FailCaught(const std::string& line) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f s", engine::Time::UnscaledTime());
    std::string failure = std::string("play failed at ") + at;
    // A failure can be logged once all actions have ended; index_ then equals the size and must
    // not be used to index the list.
    if (index_ < play_.actions.size())
        failure += " during action " + std::to_string(index_ + 1) + " (" + Named(play_.actions[index_]) + ")";
    else
        failure += " after the last action";
    Stop(failure + ": caught failure: " + line);
}

void PlayDriver::Stop(std::string failure) {
    // Lift comes before the reset, as only the steering knows which of its fingers are down. It
    // clears its own flags, so a walk that has already lifted them is not lifted twice.
    if (steering_) steering_->Lift();
    steering_.reset();
    failed_ = true;
    failure_ = std::move(failure);
    if (!checkpoint_.empty()) failure_ += " (after checkpoint " + checkpoint_ + ")";
}

void PlayDriver::Conclude() {
    // Picks up a failure from the last frame first, so that an unexpected failure is reported
    // ahead of an expected one that never came.
    AfterFrame();
    if (failed_ || !Finished()) return;
    std::lock_guard lock(logMutex_);
    for (size_t i = 0; i < expectedSeen_.size(); ++i) {
        if (expectedSeen_[i]) continue;
        failed_ = true;
        failure_ = "play failed: the expected failure \"" + play_.expectedFailures[i] + "\" never came";
        return;
    }
}

// The sink captures `this`, so it has to be gone before the members it writes to are destroyed.
PlayDriver::~PlayDriver() { engine::Log::RemoveSink(sink_); }

// Takes only the actions, which keeps expectedSeen_ in step with expectedFailures. An idle driver
// resumes by itself: after three actions index_ is 3, which is the first appended one.
void PlayDriver::Append(const Play& more) {
    play_.actions.insert(play_.actions.end(), more.actions.begin(), more.actions.end());
}

bool PlayDriver::TakeRestart() {
    const bool r = restart_;
    restart_ = false;
    return r;
}

void PlayDriver::Abort(const std::string& why) {
    // A play that has already failed keeps its first reason, and one with nothing left to do is
    // not failed by the game stopping.
    if (failed_ || Idle()) return;
    // The last action's input was all given, and the game quit on it: the play is done.
    if (index_ + 1 == play_.actions.size() && IsInput(play_.actions[index_].kind)) {
        End();
        return;
    }
    Fail(why);
}

// The small margin absorbs rounding in the clock, so a 1.5 s wait does not run a frame longer when
// the difference comes out a hair under 1.5. Zero seconds has expired at once.
bool PlayDriver::Expired(double seconds) const {
    return engine::Time::UnscaledTimeExact() - startTime_ + 1e-9 >= seconds;
}

// Needs an action under way, because it indexes the list with index_. It returns Step::Failed so
// that handlers can end with `return Fail(...)`.
PlayDriver::Step PlayDriver::Fail(const std::string& why) {
    Stop("play failed at action " + std::to_string(index_ + 1) + " (" + Named(play_.actions[index_]) + "): " + why);
    return Step::Failed;
}

// Searches all lines kept since the last match, so a line logged before this wait began still
// counts. With A, B, C kept, a match on B leaves only C, and a second wait for B needs a new line.
bool PlayDriver::SawLog(const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (size_t i = 0; i < log_.size(); ++i) {
        // The play's own lines quote the text it waits for.
        if (log_[i].rfind("play: ", 0) == 0 || log_[i].find(text) == std::string::npos) continue;
        // Later waits look only after this line, so what came before it can go.
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        return true;
    }
    return false;
}

void PlayDriver::End() {
    index_ = play_.actions.size();
    started_ = false;
    engine::Log::Debug("play: finished " + play_.name);
}

void PlayDriver::BeforeFrame() {
    AfterFrame();
    // A restart stops the loop after index_ has moved past it, so the actions that follow wait for
    // the new boot and for TakeRestart to clear the flag.
    while (!failed_ && !restart_ && index_ < play_.actions.size()) {
        const PlayAction& a = play_.actions[index_];
        if (!started_) {
            started_ = true;
            frame_ = 0;
            startTime_ = engine::Time::UnscaledTimeExact();
            if (a.kind == ActionKind::Checkpoint)
                engine::Log::Debug("play: checkpoint " + a.target + " (action " + std::to_string(index_ + 1) + ")");
            else
                engine::Log::Debug("play: action " + std::to_string(index_ + 1) + ": " + a.Describe());
        }
        const Step step = Run(a);
        if (step == Step::Failed) return;
        if (step == Step::Running) {
            // Counts only frames that were handed to the game: a handler sees 0 on its first call
            // and 1 after one frame has run.
            ++frame_;
            return;
        }
        started_ = false;
        if (index_ + 1 == play_.actions.size()) {
            End();
            return;
        }
        ++index_;
    }
}

PlayDriver::Step PlayDriver::Run(const PlayAction& a) {
    switch (a.kind) {
    case ActionKind::Tap:
    case ActionKind::Drag:
    case ActionKind::Look:
        return Gesture(a);
    case ActionKind::Joystick:
    case ActionKind::Key:
        return Hold(a);
    case ActionKind::Release:
        return Release();
    case ActionKind::Wait:
        return Expired(a.seconds) ? Step::Done : Step::Running;
    case ActionKind::Restart:
        restart_ = true;
        stickHeld_ = false;  // the new boot starts with no finger down
        return Step::Done;
    case ActionKind::Checkpoint:
        checkpoint_ = a.target;
        return Step::Done;
    case ActionKind::WalkTo:
    case ActionKind::LookAt:
    case ActionKind::AimAt:
        return Steer();
    case ActionKind::WaitUntil:
        return WaitUntil(a);
    case ActionKind::WaitLog:
    case ActionKind::WaitScene:
    case ActionKind::ExpectText: {
        bool met = false;
        if (a.kind == ActionKind::WaitLog) met = SawLog(a.target);
        if (a.kind == ActionKind::WaitScene) met = engine::SceneManager::ActiveSceneName() == a.target;
        if (a.kind == ActionKind::ExpectText) met = TextShown(a.target);
        // Success is tested before the timeout, so a match on the very last frame still passes,
        // and a timeout of 0 means one look.
        if (met) return Step::Done;
        return Expired(a.seconds) ? Fail("timed out after " + SecondsText(a.seconds)) : Step::Running;
    }
    }
    return Step::Done;
}

PlayDriver::Step PlayDriver::WaitUntil(const PlayAction& a) {
    bool met = false;
    switch (a.condition) {
    case Condition::Step: {
        game::ChapterManager* chapter = ActiveChapter();
        // Reaching a later step counts too: waiting for step 3 is met at step 5.
        met = chapter && chapter->step >= a.step;
        break;
    }
    case Condition::Active: {
        engine::Object* o = FindPlayObject(a.target);
        // A missing object only means not yet, so this can wait for one that is created later.
        met = o && o->ActiveInHierarchy();
        break;
    }
    case Condition::Inactive:
        // A path that names nothing is a mistake, not an object already gone.
        if (frame_ == 0) {
            waitedObject_ = FindPlayObject(a.target);
            if (!waitedObject_) return Fail("no object at that path");
        }
        // The object found on the first frame is kept rather than looked up again, and an emptied
        // reference counts as inactive. Another object that takes over the path cannot confuse the
        // wait.
        met = !waitedObject_ || !waitedObject_->ActiveInHierarchy();
        break;
    case Condition::Text:
        met = TextShown(a.target);
        break;
    case Condition::Log:
        met = SawLog(a.target);
        break;
    case Condition::Note: {
        // A note lane's own judgement, so the tap that follows lands in the window at any frame rate.
        engine::Object* o = FindPlayObject(a.target);
        auto lane = o ? o->GetComponent<game::NoteLane>() : engine::Ref<game::NoteLane>();
        // Fails at once instead of waiting for the timeout, on any frame where the object or its
        // lane cannot be found.
        if (!lane) return Fail(o ? "no note lane on that object" : "no object at that path");
        met = o->ActiveInHierarchy() && lane->NoteInWindow();
        break;
    }
    }
    if (met) return Step::Done;
    if (!Expired(a.seconds)) return Step::Running;
    if (a.condition == Condition::Step) {
        game::ChapterManager* chapter = ActiveChapter();
        return Fail("timed out after " + SecondsText(a.seconds) +
                    (chapter ? " at step " + std::to_string(chapter->step) : std::string(" with no chapter in the scene")));
    }
    return Fail("timed out after " + SecondsText(a.seconds));
}

PlayDriver::Step PlayDriver::Steer() {
    const PlayAction& a = play_.actions[index_];
    if (frame_ == 0) {
        // The walk takes the stick over from a held joystick.
        if (a.kind == ActionKind::WalkTo && stickHeld_) {
            engine::Input::Script().TouchUp(kStickFinger);
            stickHeld_ = false;
        }
        steering_ = std::make_unique<PlaySteering>(a, dt_);
    }
    std::string why;
    switch (steering_->Frame(engine::Time::UnscaledTimeExact() - startTime_, why)) {
    case PlaySteering::Result::Running:
        return Step::Running;
    case PlaySteering::Result::Done:
        steering_.reset();
        return Step::Done;
    case PlaySteering::Result::Failed:
        break;
    }
    // steering_ is still set here: Fail goes through Stop, which lifts whatever fingers the
    // steering has down and then drops it.
    return Fail(why);
}

// Where the main camera shows a world object's position.
bool PlayDriver::WorldOnScreen(const std::string& path, engine::Vector2& screen, std::string& error) {
    engine::Object* o = FindPlayObject(path);
    if (const char* why = Unusable(o)) {
        error = path + ": " + why;
        return false;
    }
    engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) {
        error = "no main camera to see " + path + " through";
        return false;
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(o->GetTransform().Position());
    // z is the depth in front of the camera. A point behind it still gets x and y, but they do not
    // show where the object is.
    if (p.z <= 0) {
        error = path + " is behind the main camera";
        return false;
    }
    screen = {p.x, p.y};
    return true;
}

// A finger on a covered widget would press what covers it.
std::string PlayDriver::Cover(engine::Object& widget, engine::Vector2 screen) {
    engine::Object* hit = engine::EventSystem::Current().Raycast(screen).Get();
    // Climbs from what was hit to its parents, so a hit on a button's label counts as a hit on the
    // button.
    for (engine::Object* o = hit; o; o = o->Parent())
        if (o == &widget) return {};
    if (!hit) {
        // Nothing catches the finger there: the tap goes nowhere, which the log shows.
        engine::Log::Debug("play: the finger lands on no widget, not on " + widget.Path());
        return {};
    }
    return widget.Path() + " is covered by " + hit->Path();
}

// Tap, drag and look: a finger goes down, moves in even steps and lifts, one change per frame.
PlayDriver::Step PlayDriver::Gesture(const PlayAction& a) {
    engine::ScriptedInput& input = engine::Input::Script();
    const int finger = FingerOf(a.kind);
    // With 0.1 s at 0.02 s a frame, moves is 5: down on frame 0, moves on 1 to 5, up on 6, done on
    // 7. A tap has no moves: down on 0, up on 1, done on 2. The minimum of 1 makes even the
    // shortest drag reach its end point.
    const int moves = a.kind == ActionKind::Tap ? 0 : std::max(1, static_cast<int>(std::lround(a.seconds / dt_)));
    if (frame_ == 0) {
        engine::Vector2 centre;
        if (a.kind == ActionKind::Drag && !a.onto.empty()) {
            std::string error;
            // Both points are read once, when the finger goes down; objects that move during the
            // drag are not followed. The target is checked first, so its error is the one reported
            // if both fail.
            if (!WorldOnScreen(a.target, from_, error) || !WorldOnScreen(a.onto, to_, error)) return Fail(error);
            input.TouchDown(finger, from_);
            return Step::Running;
        }
        // A drag without a target skips the widget, which leaves centre at its default and makes
        // from and to plain screen points.
        if (!(a.kind == ActionKind::Drag && a.target.empty())) {
            engine::Object* o = FindPlayObject(a.target);
            if (const char* why = Unusable(o)) return Fail(why);
            auto rect = o->GetComponent<engine::RectTransform>();
            if (!rect) return Fail("the object has no RectTransform");
            centre = rect->ScreenCenter();
            if (a.kind == ActionKind::Tap) {
                const std::string covered = Cover(*o, centre);
                if (!covered.empty()) return Fail(covered);
            }
        }
        from_ = centre + (a.kind == ActionKind::Drag ? a.from : engine::Vector2{});
        to_ = centre + (a.kind == ActionKind::Drag ? a.to : a.vector);
        input.TouchDown(finger, from_);
    } else if (frame_ <= moves) {
        input.TouchMove(finger, Lerp(from_, to_, static_cast<float>(frame_) / static_cast<float>(moves)));
    } else if (frame_ == moves + 1) {
        input.TouchUp(finger);
    } else {
        return Step::Done;
    }
    return Step::Running;
}

// Joystick and key: pressed for the action's seconds (at least one frame), then let go. A held
// joystick ends once the finger has slid out, and stays down.
PlayDriver::Step PlayDriver::Hold(const PlayAction& a) {
    engine::ScriptedInput& input = engine::Input::Script();
    if (frame_ == 0) {
        released_ = false;
        if (a.kind == ActionKind::Key) {
            input.KeyDown(a.key);
            return Step::Running;
        }
        engine::Object* o = FindPlayObject(a.target);
        if (const char* why = Unusable(o)) return Fail(why);
        StickPlace place;
        std::string error;
        if (!PlaceOfStick(*o, place, error)) return Fail(error);
        // A new joystick action replaces a held one with the same finger, so the old touch has to
        // end before the next begins. This comes after the checks on the new stick.
        if (stickHeld_) input.TouchUp(kStickFinger);
        from_ = place.centre;
        // The vector is a share of the stick's reach on each axis: (0, 1) with a reach of 60 by 60
        // ends 60 above the centre.
        to_ = from_ + engine::Vector2{a.vector.x * place.reach.x, a.vector.y * place.reach.y};
        input.TouchDown(kStickFinger, from_);
        stickHeld_ = false;
        return Step::Running;
    }
    if (frame_ == 1 && a.kind == ActionKind::Joystick) input.TouchMove(kStickFinger, to_);
    if (a.hold) {
        // The slide is queued on frame 1, so the action waits until frame 2 for the game to have
        // run with it. The action's seconds play no part here.
        if (frame_ < 2) return Step::Running;
        stickHeld_ = true;
        return Step::Done;
    }
    // Tested before the expiry, which stays true from now on and would otherwise release the input
    // again every frame.
    if (released_) return Step::Done;
    // However short the time, a joystick is not let go before frame 2, so the game runs at least
    // one frame with the stick pushed.
    if (!Expired(a.seconds) || (a.kind == ActionKind::Joystick && frame_ < 2)) return Step::Running;
    if (a.kind == ActionKind::Key)
        input.KeyUp(a.key);
    else
        input.TouchUp(kStickFinger);
    released_ = true;
    return Step::Running;
}

PlayDriver::Step PlayDriver::Release() {
    // This test comes first because the lift on frame 0 clears stickHeld_, and the second call
    // would otherwise fail. The frame in between lets the game see the lift before the next action
    // starts.
    if (frame_ > 0) return Step::Done;
    if (!stickHeld_) return Fail("no joystick is held");
    engine::Input::Script().TouchUp(kStickFinger);
    stickHeld_ = false;
    return Step::Running;
}

}  // namespace app
