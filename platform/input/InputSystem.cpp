/*
 * ApplyFrame turns queued events into state that the getters read for the rest of the frame. It
 * clears last frame's edges, applies carried events, then the script's, then those of the added
 * sources, and finally works out touch phases, the finger-driven mouse and the key axes. When an
 * event would hide a change already made this frame, Apply refuses it, and it waits in carried_
 * with everything behind it. A quick tap thus shows as a down and an up in successive frames.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/EngineError.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {

namespace {
const char* KindName(InputEventKind kind) {
    switch (kind) {
        case InputEventKind::TouchDown: return "touch down";
        case InputEventKind::TouchMove: return "touch move";
        case InputEventKind::TouchUp: return "touch up";
        case InputEventKind::TouchCancel: return "touch cancel";
        case InputEventKind::MouseMove: return "mouse move";
        case InputEventKind::MouseDown: return "mouse down";
        case InputEventKind::MouseUp: return "mouse up";
        case InputEventKind::KeyDown: return "key down";
        case InputEventKind::KeyUp: return "key up";
    }
    return "input event";
}
}  // namespace

InputSystem& InputSystem::Current() { return Engine::Current().GetSystem<InputSystem>(); }

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (source) sources_.push_back(std::move(source));
}

// The pointer is only compared. Events already carried over from the source still apply next
// frame.
void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [&](const auto& s) { return s.get() == source; });
}

void InputSystem::BeginFrame(float realDt) { ApplyFrame(realDt); }

void InputSystem::ApplyFrame(float realDt) {
    // A second call in the same frame has to do nothing: it would clear the down and up flags
    // before game code had read them.
    if (appliedFrame_ == Time::FrameCount()) return;
    appliedFrame_ = Time::FrameCount();

    // Last frame's ended touches have been reported once: now they go.
    std::erase_if(touches_, [](const TouchRecord& r) { return r.ended; });
    for (auto& r : touches_) {
        r.frameStart = r.touch.position;
        r.began = false;
    }
    // The edges last one frame, while held stays until an opposite event.
    for (auto& b : buttons_) b.down = b.up = false;
    for (auto& k : keys_) k.down = k.up = false;
    mouseAtFrameStart_ = mousePosition_;

    // Cleared before the swap so that carried_ ends up empty. Carried events then stand ahead of
    // the newly polled ones, which keeps them oldest first.
    scratch_.clear();
    scratch_.swap(carried_);
    script_.Poll(scratch_);
    for (auto& s : sources_) s->Poll(scratch_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        if (!Apply(scratch_[i])) {
            // Everything behind the refused event waits as well, whatever it concerns, so order is
            // kept. Finger 1 down, finger 1 up and key A down in one poll give the touch this
            // frame, and the lift and the key next frame.
            carried_.assign(scratch_.begin() + static_cast<std::ptrdiff_t>(i), scratch_.end());
            break;
        }
    }

    // Phases compare the end of the frame with its start: moves from 10 to 14 to 20 give one delta
    // of 10, and a move there and back reads Stationary. A finger that moves and lifts in one
    // frame is Ended with its delta.
    for (auto& r : touches_) {
        Touch& t = r.touch;
        t.deltaPosition = r.began ? Vector2{} : t.position - r.frameStart;
        if (r.began)
            t.phase = TouchPhase::Began;
        else if (r.ended)
            t.phase = r.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else
            t.phase = t.position == r.frameStart ? TouchPhase::Stationary : TouchPhase::Moved;
    }

    // Has to follow the loop above, because the finger-driven mouse copies the touch's fresh
    // deltaPosition.
    if (mouseFollowsTouch_)
        FollowFirstTouch();
    else
        mouseDelta_ = mousePosition_ - mouseAtFrameStart_;

    // At 3 units a second and 60 frames a second the step is 0.05, so a held key takes 20 frames
    // to bring the axis from 0 to 1.
    horizontal_ = Smooth(horizontal_, KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow),
                         kKeyAxisSpeed * realDt);
    vertical_ = Smooth(vertical_, KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow),
                       kKeyAxisSpeed * realDt);
}

// Also finds a touch that ended this frame, which is how Apply tells a returning finger from one
// already down.
InputSystem::TouchRecord* InputSystem::FindRecord(int fingerId) {
    for (auto& r : touches_)
        if (r.touch.fingerId == fingerId) return &r;
    return nullptr;
}

// True means the event is finished with, false that it must wait for the next frame. Ignored
// events return true, since refusing them would hold up the queue.
bool InputSystem::Apply(const InputEvent& e) {
    auto ignore = [&](const char* why) {
        Log::Warning(std::string("input: ") + KindName(e.kind) + " ignored: " + why);
        return true;
    };
    switch (e.kind) {
        case InputEventKind::TouchDown: {
            TouchRecord* r = FindRecord(e.id);
            if (r && r->ended) return false;  // the finger lifted this frame; it comes back next frame
            if (r) return ignore(("finger " + std::to_string(e.id) + " is already down").c_str());
            TouchRecord rec;
            rec.touch.fingerId = e.id;
            rec.touch.position = e.position;
            rec.frameStart = e.position;
            rec.began = true;
            touches_.push_back(rec);
            return true;
        }
        case InputEventKind::TouchMove: {
            TouchRecord* r = FindRecord(e.id);
            if (!r) return ignore(("finger " + std::to_string(e.id) + " is not down").c_str());
            // Moves wait a frame after the landing, so Began reports the place where the finger
            // went down.
            if (r->began || r->ended) return false;
            r->touch.position = e.position;
            return true;
        }
        case InputEventKind::TouchUp:
        case InputEventKind::TouchCancel: {
            TouchRecord* r = FindRecord(e.id);
            if (!r || r->ended) return ignore(("finger " + std::to_string(e.id) + " is not down").c_str());
            // Began and ended are never set together, so each touch gets a frame for its Began and
            // a later one for its end.
            if (r->began) return false;
            r->ended = true;
            r->canceled = e.kind == InputEventKind::TouchCancel;
            return true;
        }
        case InputEventKind::MouseMove:
            StopFollowingTouch();
            mousePosition_ = e.position;
            return true;
        case InputEventKind::MouseDown:
        case InputEventKind::MouseUp: {
            // Tested before following stops, so an event for an unknown button leaves the finger
            // in charge of the mouse.
            if (e.id < 0 || e.id >= kMouseButtons) return ignore(("no mouse button " + std::to_string(e.id)).c_str());
            // Has to come before held is read: a finger may be holding button 0, and the real
            // press would then pass for a repeat.
            StopFollowingTouch();
            ButtonState& b = buttons_[static_cast<size_t>(e.id)];
            const bool press = e.kind == InputEventKind::MouseDown;
            if (b.held == press) return true;
            // Press, release and press in one poll come out as down, up and down over three
            // frames.
            if (b.Changed()) return false;
            b.held = press;
            (press ? b.down : b.up) = true;
            return true;
        }
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp: {
            const auto i = static_cast<size_t>(e.key);
            if (e.key == KeyCode::None || i >= keys_.size()) return ignore("no such key");
            ButtonState& k = keys_[i];
            const bool press = e.kind == InputEventKind::KeyDown;
            // Repeated downs of a held key are used up here without a new down edge.
            if (k.held == press) return true;
            if (k.Changed()) return false;
            k.held = press;
            (press ? k.down : k.up) = true;
            return true;
        }
    }
    return true;
}

// Switching on does not pick up a finger already down; the mouse waits for the next one to land.
void InputSystem::SetMouseFollowsTouch(bool on) {
    if (on == mouseFollowsTouch_) return;
    if (on)
        mouseFollowsTouch_ = true;
    else
        StopFollowingTouch();
}

void InputSystem::StopFollowingTouch() {
    if (!mouseFollowsTouch_) return;
    mouseFollowsTouch_ = false;
    // Button 0 was the finger's; the real mouse starts with it released.
    if (mouseFinger_) buttons_[0] = ButtonState{};
    mouseFinger_.reset();
    mouseDelta_ = {};
}

// Drives the mouse position and button 0 from one finger, remembered by id because touches_ may
// move its records. With no finger followed, the position stays where it was and the delta is
// zero.
void InputSystem::FollowFirstTouch() {
    mouseDelta_ = {};
    const TouchRecord* followed = nullptr;
    if (mouseFinger_) {
        for (auto& r : touches_)
            if (r.touch.fingerId == *mouseFinger_) followed = &r;
        if (!followed) mouseFinger_.reset();
    }
    // With fingers 1 and 2 down and 1 followed, lifting 1 leaves the mouse still even while 2
    // moves; a finger landing later takes over.
    if (!mouseFinger_) {
        // Only a finger that lands while none is followed takes the mouse over.
        for (auto& r : touches_)
            if (r.began) {
                followed = &r;
                mouseFinger_ = r.touch.fingerId;
                break;
            }
    }
    if (!followed) return;
    ButtonState& b = buttons_[0];
    mousePosition_ = followed->touch.position;
    mouseDelta_ = followed->touch.deltaPosition;
    if (followed->began) {
        b.held = b.down = true;
    } else if (followed->ended) {
        b.held = false;
        b.up = true;
        // Let go only after the up edge is set, leaving the mouse free for the next finger to
        // land.
        mouseFinger_.reset();
    }
}

// Indices shift when an earlier touch goes, so code that follows one finger across frames needs
// its fingerId.
const Touch& InputSystem::GetTouch(int index) const { return At(touches_, index).touch; }

// The pointer is into touches_, so it should not be kept past the frame; null means no such
// finger.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (auto& r : touches_)
        if (r.touch.fingerId == fingerId) return &r.touch;
    return nullptr;
}

// A button out of range reads as never pressed. The static gives the returned reference something
// that outlives the call.
const InputSystem::ButtonState& InputSystem::Button(int button) const {
    static const ButtonState none;
    return button >= 0 && button < kMouseButtons ? buttons_[static_cast<size_t>(button)] : none;
}

const InputSystem::ButtonState& InputSystem::Key(KeyCode key) const {
    static const ButtonState none;
    const auto i = static_cast<size_t>(key);
    return i < keys_.size() ? keys_[i] : none;
}

// Mouse buttons count as well, including button 0 when a finger holds it.
bool InputSystem::AnyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.held; });
}

bool InputSystem::AnyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const ButtonState& b) { return b.down; });
}

// Opposite keys cancel to 0, and D together with the right arrow is still 1.
float InputSystem::KeyAxis(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) const {
    const float p = GetKey(plus) || GetKey(plusAlt) ? 1.0f : 0.0f;
    const float m = GetKey(minus) || GetKey(minusAlt) ? 1.0f : 0.0f;
    return p - m;
}

// From 0.4 toward -1 with a step of 0.05 the result is -0.05, not 0.35. With no key held the
// target is 0 and the value eases back.
float InputSystem::Smooth(float current, float target, float step) {
    // Reversing direction starts again from rest instead of sliding back through zero.
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    return Mathf::MoveTowards(current, target, step);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * mouseSensitivity_;
    if (name == "Mouse Y") return mouseDelta_.y * mouseSensitivity_;
    if (name == "Horizontal") return KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    if (name == "Vertical") return KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    throw EngineError("unknown input axis \"" + std::string(name) + "\"");
}

// Only the key axes are eased. The mouse axes fall through to the raw values, and unknown names
// throw there.
float InputSystem::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return GetAxisRaw(name);
}

}  // namespace engine
