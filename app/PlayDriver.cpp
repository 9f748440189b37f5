#include "app/PlayDriver.h"

#include <cmath>

#include "app/StoryLog.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

constexpr int kFinger = 0;

engine::Object* FindObject(const std::string& path) {
    engine::Engine& e = engine::Engine::Current();
    if (engine::Object* o = e.ActiveScene().Find(path)) return o;
    return e.KeptScene().Find(path);
}

// Why a finger cannot use the widget found at an action's path, or nullptr when it can.
const char* Unusable(const engine::Object* o) {
    if (!o) return "no widget at that path";
    if (!o->ActiveInHierarchy()) return "the widget is not active";
    return nullptr;
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

PlayDriver::PlayDriver(Play play, double frameSeconds) : play_(std::move(play)), dt_(frameSeconds) {
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line.text);
    });
}

PlayDriver::~PlayDriver() { engine::Log::RemoveSink(sink_); }

bool PlayDriver::TakeRestart() {
    const bool r = restart_;
    restart_ = false;
    return r;
}

void PlayDriver::Abort(const std::string& why) {
    if (!failed_ && index_ < play_.actions.size()) Fail(why);
}

bool PlayDriver::Expired(double seconds) const {
    return engine::Time::UnscaledTimeExact() - startTime_ + 1e-9 >= seconds;
}

PlayDriver::Step PlayDriver::Fail(const std::string& why) {
    failed_ = true;
    failure_ = "play failed at action " + std::to_string(index_ + 1) + " (" + play_.actions[index_].Describe() +
               "): " + why;
    return Step::Failed;
}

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

void PlayDriver::BeforeFrame() {
    while (!failed_ && !restart_ && index_ < play_.actions.size()) {
        const PlayAction& a = play_.actions[index_];
        if (!started_) {
            started_ = true;
            frame_ = 0;
            startTime_ = engine::Time::UnscaledTimeExact();
            engine::Log::Debug("play: action " + std::to_string(index_ + 1) + ": " + a.Describe());
        }
        const Step step = Run(a);
        if (step == Step::Failed) return;
        if (step == Step::Running) {
            ++frame_;
            return;
        }
        ++index_;
        started_ = false;
        if (index_ == play_.actions.size()) engine::Log::Debug("play: finished " + play_.name);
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
    case ActionKind::Wait:
        return Expired(a.seconds) ? Step::Done : Step::Running;
    case ActionKind::Restart:
        restart_ = true;
        return Step::Done;
    case ActionKind::WaitLog:
    case ActionKind::WaitScene:
    case ActionKind::ExpectText: {
        bool met = false;
        if (a.kind == ActionKind::WaitLog) met = SawLog(a.target);
        if (a.kind == ActionKind::WaitScene) met = engine::SceneManager::ActiveSceneName() == a.target;
        if (a.kind == ActionKind::ExpectText)
            ForEachVisibleText([&](engine::Text& t) { met = met || t.text == a.target; });
        if (met) return Step::Done;
        return Expired(a.seconds) ? Fail("timed out after " + SecondsText(a.seconds)) : Step::Running;
    }
    }
    return Step::Done;
}

// A finger on a covered widget presses what covers it; the play goes on, but the log says so.
void PlayDriver::ReportCover(engine::Object& widget, engine::Vector2 screen) {
    engine::Object* hit = engine::EventSystem::Current().Raycast(screen).Get();
    for (engine::Object* o = hit; o; o = o->Parent())
        if (o == &widget) return;
    engine::Log::Debug("play: the finger lands on " + (hit ? hit->Path() : std::string("no widget")) + ", not on " +
                       widget.Path());
}

// Tap, drag and look: a finger goes down, moves in even steps and lifts, one change per frame.
PlayDriver::Step PlayDriver::Gesture(const PlayAction& a) {
    engine::ScriptedInput& input = engine::Input::Script();
    const int moves = a.kind == ActionKind::Tap ? 0 : std::max(1, static_cast<int>(std::lround(a.seconds / dt_)));
    if (frame_ == 0) {
        engine::Vector2 centre;
        if (!(a.kind == ActionKind::Drag && a.target.empty())) {
            engine::Object* o = FindObject(a.target);
            if (const char* why = Unusable(o)) return Fail(why);
            auto rect = o->GetComponent<engine::RectTransform>();
            if (!rect) return Fail("the object has no RectTransform");
            centre = rect->ScreenCenter();
            if (a.kind == ActionKind::Tap) ReportCover(*o, centre);
        }
        from_ = centre + (a.kind == ActionKind::Drag ? a.from : engine::Vector2{});
        to_ = centre + (a.kind == ActionKind::Drag ? a.to : a.vector);
        input.TouchDown(kFinger, from_);
    } else if (frame_ <= moves) {
        input.TouchMove(kFinger, Lerp(from_, to_, static_cast<float>(frame_) / static_cast<float>(moves)));
    } else if (frame_ == moves + 1) {
        input.TouchUp(kFinger);
    } else {
        return Step::Done;
    }
    return Step::Running;
}

// Joystick and key: pressed for the action's seconds (at least one frame), then let go.
PlayDriver::Step PlayDriver::Hold(const PlayAction& a) {
    engine::ScriptedInput& input = engine::Input::Script();
    if (frame_ == 0) {
        released_ = false;
        if (a.kind == ActionKind::Key) {
            input.KeyDown(a.key);
            return Step::Running;
        }
        engine::Object* o = FindObject(a.target);
        if (const char* why = Unusable(o)) return Fail(why);
        auto stick = o->GetComponent<engine::Joystick>();
        if (!stick) return Fail("the object has no Joystick");
        engine::RectTransform* back = stick->background.Get();
        if (!back) back = o->GetComponent<engine::RectTransform>().Get();
        if (!back) return Fail("the object has no RectTransform");
        const engine::Rect r = back->ScreenRect();
        const engine::Vector2 reach = r.Size() * (0.5f * stick->handleRange);
        // The finger lands on the centre and slides out: a point on the stick's edge would be
        // outside its rectangle and miss it.
        from_ = r.Center();
        to_ = from_ + engine::Vector2{a.vector.x * reach.x, a.vector.y * reach.y};
        input.TouchDown(kFinger, from_);
        return Step::Running;
    }
    if (frame_ == 1 && a.kind == ActionKind::Joystick) input.TouchMove(kFinger, to_);
    if (released_) return Step::Done;
    if (!Expired(a.seconds) || (a.kind == ActionKind::Joystick && frame_ < 2)) return Step::Running;
    if (a.kind == ActionKind::Key)
        input.KeyUp(a.key);
    else
        input.TouchUp(kFinger);
    released_ = true;
    return Step::Running;
}

}  // namespace app
