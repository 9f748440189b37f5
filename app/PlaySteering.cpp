#include "app/PlaySteering.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/controls/CameraControl.h"
#include "core/controls/CameraControllerManager.h"
#include "core/controls/CameraInputHandle.h"
#include "core/controls/Crosshair.h"
#include "core/controls/FixedJoystick.h"
#include "core/player/Player.h"
#include "core/player/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// A waypoint closer than this is passed; the last one is the goal, reached at `within`.
constexpr float kCornerReached = 0.3f;
// The walker turns its view when the way on is further than this off its facing, so it walks
// forwards rather than sideways or backwards for long.
constexpr float kTurnWalkingDegrees = 45;
// One drag turns at most this far, so a wrong first guess of the gain costs little.
constexpr float kMaxDragPixels = 400;
// What aimAt lines the crosshair up to before it reads the item under it.
constexpr float kAimDegrees = 0.5f;
// A walk whose way left has not shrunk by this much in this many seconds of game time is stuck:
// a wall or a shut door the path does not know, or a body that no longer answers the stick.
constexpr float kProgressMetres = 0.05f;
constexpr double kNoProgressSeconds = 2;
// How long an inactive goal has to come up before the walk gives up on it.
constexpr double kGoalShowsWithin = 0.2;

float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Yaw and pitch, in degrees, of a direction.
Vector2 Angles(Vector3 d) {
    const float yaw = std::atan2(d.x, d.z) * Mathf::kRad2Deg;
    const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::kRad2Deg;
    return {yaw, pitch};
}

template <class T>
T* FindActive(engine::Object& o) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (auto c = o.GetComponent<T>())
        if (c->IsActiveAndEnabled()) return c.Get();
    for (const auto& child : o.Children())
        if (T* c = FindActive<T>(*child)) return c;
    return nullptr;
}

template <class T>
T* FindActiveInScenes() {
    engine::Engine& e = engine::Engine::Current();
    for (engine::Scene* scene : {&e.ActiveScene(), &e.KeptScene()})
        for (const auto& root : scene->Roots())
            if (T* c = FindActive<T>(*root)) return c;
    return nullptr;
}

// Where a look at the object goes: the centre of the first collider under it (the crosshair
// picks an item by the collider of one of its children), else its own position.
Vector3 AimPoint(engine::Object& o) {
    for (const auto& child : o.Children())
        if (auto c = child->GetComponentInChildren<engine::Collider>())
            if (c->GetObject().ActiveInHierarchy()) return c->WorldBounds().center;
    if (auto c = o.GetComponent<engine::Collider>()) return c->WorldBounds().center;
    return o.GetTransform().Position();
}

std::string PointText(Vector3 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")"; }

std::string Metres(float m) { return Number(std::round(m * 100.0f) / 100.0f) + " m"; }

}  // namespace

engine::Object* FindPlayObject(const std::string& path) {
    engine::Engine& e = engine::Engine::Current();
    if (engine::Object* o = e.ActiveScene().Find(path)) return o;
    return e.KeptScene().Find(path);
}

bool PlaceOfStick(const engine::Object& o, StickPlace& place, std::string& error) {
    auto stick = o.GetComponent<engine::Joystick>();
    if (!stick) {
        error = "the object has no Joystick";
        return false;
    }
    engine::RectTransform* back = stick->background.Get();
    if (!back) back = o.GetComponent<engine::RectTransform>().Get();
    if (!back) {
        error = "the object has no RectTransform";
        return false;
    }
    const engine::Rect r = back->ScreenRect();
    // The finger lands on the centre and slides out: a point on the stick's edge would be
    // outside its rectangle and miss it.
    place.centre = r.Center();
    place.reach = r.Size() * (0.5f * stick->handleRange);
    return true;
}

PlaySteering::PlaySteering(const PlayAction& action, double frameSeconds) : a_(action), dt_(frameSeconds) {}

void PlaySteering::Lift() {
    engine::ScriptedInput& input = engine::Input::Script();
    if (stickDown_) input.TouchUp(kStickFinger);
    if (dragFrame_ >= 0 && dragFrame_ < 2) input.TouchUp(kLookFinger);
    stickDown_ = false;
    dragFrame_ = -1;
}

engine::Transform* PlaySteering::Eye() const {
    // aimAt goes by the crosshair, which casts from its own camera; a look goes by the camera
    // the player sees through.
    if (a_.kind == ActionKind::AimAt) {
        if (game::Crosshair::ins && game::Crosshair::ins->_camera) return &game::Crosshair::ins->_camera->GetTransform();
        return nullptr;
    }
    if (game::GameManager::ins && game::GameManager::ins->cameraController) {
        auto& control = game::GameManager::ins->cameraController->cameraControl;
        if (control && control->m_camera) return &control->m_camera->GetTransform();
    }
    if (game::Crosshair::ins && game::Crosshair::ins->_camera) return &game::Crosshair::ins->_camera->GetTransform();
    if (auto main = engine::Camera::Main()) return &main->GetTransform();
    return nullptr;
}

PlaySteering::Result PlaySteering::Begin(std::string& why) {
    begun_ = true;
    if (!a_.target.empty()) {
        engine::Object* o = FindPlayObject(a_.target);
        if (!o) {
            why = "no object at that path";
            return Result::Failed;
        }
        goal_ = o;
    }
    engine::Object* panel = nullptr;
    if (!a_.look.empty()) {
        panel = FindPlayObject(a_.look);
        if (!panel || !panel->ActiveInHierarchy()) {
            why = "no active look panel at " + a_.look;
            return Result::Failed;
        }
    } else if (auto* handle = FindActiveInScenes<game::CameraInputHandle>()) {
        panel = &handle->GetObject();
    }
    if (panel) {
        if (auto rect = panel->GetComponent<engine::RectTransform>()) {
            lookCentre_ = rect->ScreenCenter();
            haveLook_ = true;
        }
    }
    if (a_.kind != ActionKind::WalkTo) {
        if (!haveLook_) {
            why = "no look panel on the screen";
            return Result::Failed;
        }
        if (!Eye()) {
            why = a_.kind == ActionKind::AimAt ? "no crosshair with a camera" : "no camera";
            return Result::Failed;
        }
        return Result::Running;
    }

    if (!game::Player::ins || !game::Player::ins->playerController) {
        why = "no player to walk";
        return Result::Failed;
    }
    game::PlayerController& walker = *game::Player::ins->playerController;
    const std::string from = " at " + PointText(walker.GetTransform().Position());
    if (game::Player::ins->isDie) {
        why = "cannot start" + from + ": the player is dead";
        return Result::Failed;
    }
    // A goal shown by the step the play has just waited for may come a frame or two later.
    waitingForGoal_ = goal_ && !goal_->ActiveInHierarchy();
    engine::Object* stick = nullptr;
    if (!a_.stick.empty()) {
        stick = FindPlayObject(a_.stick);
    } else if (walker.joystick) {
        stick = &walker.joystick->GetObject();
    }
    if (!stick || !stick->ActiveInHierarchy()) {
        why = "no active stick" + (a_.stick.empty() ? std::string() : " at " + a_.stick);
        return Result::Failed;
    }
    if (!PlaceOfStick(*stick, stick_, why)) return Result::Failed;

    goalPoint_ = goal_ ? goal_->GetTransform().Position() : a_.point;
    const Vector3 start = walker.GetTransform().Position();
    auto& nav = engine::Engine::Current().GetSystem<engine::NavigationSystem>();
    // A scene without a mesh has nothing to walk around: the way is straight.
    if (!nav.HasMesh()) {
        corners_ = {goalPoint_};
    } else if (!nav.FindPath(start, goalPoint_, corners_) || corners_.empty()) {
        why = "no path on the navigation mesh from " + PointText(start) + " to " + PointText(goalPoint_);
        return Result::Failed;
    }
    // The way on from each corner, summed once: the walk asks for what is left every frame.
    beyond_.assign(corners_.size(), Horizontal(corners_.back(), goalPoint_));
    for (size_t i = corners_.size() - 1; i-- > 0;)
        beyond_[i] = beyond_[i + 1] + Horizontal(corners_[i], corners_[i + 1]);
    engine::Input::Script().TouchDown(kStickFinger, stick_.centre);
    stickDown_ = true;
    return Result::Running;
}

PlaySteering::Result PlaySteering::Frame(double elapsed, std::string& why) {
    if (!begun_) return Begin(why);
    if (!a_.target.empty() && !goal_) {
        Lift();
        why = a_.target + " is gone";
        return Result::Failed;
    }
    return a_.kind == ActionKind::WalkTo ? Walk(elapsed, why) : Look(elapsed, why);
}

// Past the last corner the walk heads for the goal itself, so that is what is left then.
float PlaySteering::PathLeft(Vector3 from) const {
    if (corner_ + 1 >= corners_.size()) return Horizontal(from, goalPoint_);
    return Horizontal(from, corners_[corner_]) + beyond_[corner_];
}

PlaySteering::Result PlaySteering::Walk(double elapsed, std::string& why) {
    if (!game::Player::ins || !game::Player::ins->playerController) {
        Lift();
        why = "the player is gone";
        return Result::Failed;
    }
    game::PlayerController& walker = *game::Player::ins->playerController;
    engine::Transform& body = walker.GetTransform();
    const Vector3 at = body.Position();
    if (waitingForGoal_ && goal_->ActiveInHierarchy()) waitingForGoal_ = false;
    // Standing by a goal that is not there is not arriving.
    if (!waitingForGoal_ && Horizontal(at, goalPoint_) <= a_.within) {
        Lift();
        return Result::Done;
    }
    while (corner_ + 1 < corners_.size() && Horizontal(at, corners_[corner_]) < kCornerReached) ++corner_;
    // Measured along the path, so a leg that leads away from the goal is still progress.
    const float left = PathLeft(at);
    auto where = [&] { return " at " + PointText(at) + " with " + Metres(left) + " left"; };
    if (game::Player::ins->isDie) {
        Lift();
        why = "the player died" + where();
        return Result::Failed;
    }
    if (waitingForGoal_ && elapsed + 1e-9 >= kGoalShowsWithin) {
        Lift();
        why = "cannot start at " + PointText(at) + ": " + a_.target + " is not active";
        return Result::Failed;
    }
    if (elapsed + 1e-9 >= a_.seconds) {
        Lift();
        why = "did not arrive within " + SecondsText(a_.seconds) + ": " + Metres(left) + " left, at " + PointText(at);
        return Result::Failed;
    }
    if (left < bestLeft_ - kProgressMetres) {
        bestLeft_ = left;
        stalled_ = 0;
    } else {
        stalled_ += engine::Time::DeltaTime();
        if (stalled_ + 1e-9 >= kNoProgressSeconds) {
            Lift();
            why = "no progress for " + SecondsText(kNoProgressSeconds) + where() +
                  (walker.canControl ? std::string() : ": the player's controls are off");
            return Result::Failed;
        }
    }
    // The last corner is where the mesh ends near the goal; past it the goal itself is aimed at.
    const Vector3 next = corner_ + 1 == corners_.size() ? goalPoint_ : corners_[corner_];
    Vector3 way{next.x - at.x, 0, next.z - at.z};
    const float distance = way.Magnitude();
    if (distance < 1e-4f) return Result::Running;
    way = way * (1.0f / distance);

    const Vector3 forward = body.Forward(), right = body.Right();
    const float ahead = Vector3::Dot(way, forward), side = Vector3::Dot(way, right);
    const float off = std::atan2(side, ahead) * Mathf::kRad2Deg;
    if (!Dragging() && haveLook_ && std::abs(off) > kTurnWalkingDegrees) StartDrag({off, 0});

    // Full push, eased on the last stretch so the body does not overshoot a small goal.
    float push = 1;
    if (corner_ + 1 == corners_.size()) {
        const float step = std::max(walker.currentspeed, walker.speed) * static_cast<float>(dt_);
        if (step > 0) push = Mathf::Clamp(Horizontal(at, goalPoint_) / (step * 3), 0.2f, 1.0f);
    }
    const Vector2 local = Vector2{side, ahead}.Normalized() * push;
    engine::Input::Script().TouchMove(kStickFinger,
                                      stick_.centre + Vector2{local.x * stick_.reach.x, local.y * stick_.reach.y});
    return Result::Running;
}

PlaySteering::Result PlaySteering::Look(double elapsed, std::string& why) {
    if (Dragging()) return Result::Running;
    engine::Transform* eye = Eye();
    if (!eye) {
        why = "the camera is gone";
        return Result::Failed;
    }
    const Vector2 want = Angles(AimPoint(*goal_) - eye->Position());
    const Vector2 now = Angles(eye->Forward());
    const Vector2 off{Mathf::DeltaAngle(now.x, want.x), want.y - now.y};
    const float offBy = std::hypot(off.x, off.y);
    const float tolerance = a_.kind == ActionKind::AimAt ? kAimDegrees : a_.within;
    const bool lined = offBy <= tolerance;

    engine::Object* item = game::Crosshair::ins ? game::Crosshair::ins->Item.Get() : nullptr;
    if (a_.kind == ActionKind::LookAt ? lined : item == goal_.Get()) return Result::Done;
    if (elapsed + 1e-9 >= a_.seconds) {
        if (a_.kind == ActionKind::AimAt && lined)
            why = "the crosshair is on " + (item ? item->Path() : std::string("no item")) + ", not on " + a_.target;
        else
            why = Number(std::round(offBy * 10.0f) / 10.0f) + " degrees off after " + SecondsText(a_.seconds);
        return Result::Failed;
    }
    // Lined up but the crosshair has not caught up: it reads the view in the next update.
    if (!lined) StartDrag(off);
    return Result::Running;
}

void PlaySteering::StartDrag(Vector2 degrees) {
    engine::Transform* eye = Eye();
    if (!eye) return;
    anglesBefore_ = Angles(eye->Forward());
    auto pixels = [](float deg, float gain) { return Mathf::Clamp(deg / gain, -kMaxDragPixels, kMaxDragPixels); };
    dragPixels_ = {pixels(degrees.x, gain_.x), pixels(degrees.y, gain_.y)};
    dragFrame_ = 0;
    Dragging();
}

bool PlaySteering::Dragging() {
    if (dragFrame_ < 0) return false;
    engine::ScriptedInput& input = engine::Input::Script();
    switch (dragFrame_++) {
    case 0:
        input.TouchDown(kLookFinger, lookCentre_);
        return true;
    case 1:
        input.TouchMove(kLookFinger, lookCentre_ + dragPixels_);
        return true;
    case 2:
        input.TouchUp(kLookFinger);
        return true;
    default:
        break;
    }
    // The lift has been seen: learn the gain from what the drag turned.
    dragFrame_ = -1;
    if (engine::Transform* eye = Eye()) {
        const Vector2 after = Angles(eye->Forward());
        const Vector2 turned{Mathf::DeltaAngle(anglesBefore_.x, after.x), after.y - anglesBefore_.y};
        auto learn = [](float& gain, float turnedDeg, float px) {
            if (std::abs(px) < 2 || std::abs(turnedDeg) < 0.05f) return;
            const float g = turnedDeg / px;
            if (std::abs(g) > 1e-3f && std::abs(g) < 100) gain = g;
        };
        learn(gain_.x, turned.x, dragPixels_.x);
        learn(gain_.y, turned.y, dragPixels_.y);
    }
    return false;
}

}  // namespace app
