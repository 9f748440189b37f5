#pragma once
// The per-engine input state: at the start of each frame it drains its sources and works out that
// frame's touches (with phases), mouse, keys and axes. Game code reads it through Input.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/System.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/Touch.h"

namespace engine {

class InputSystem : public System {
public:
    static constexpr int kMouseButtons = 3;
    // "Mouse X" / "Mouse Y" per pixel of mouse (or first-touch) movement in a frame.
    static constexpr float kDefaultMouseSensitivity = 0.1f;
    // How fast "Horizontal" / "Vertical" follow their keys, in units per second.
    static constexpr float kKeyAxisSpeed = 3.0f;

    static InputSystem& Current();

    // The built-in scripted source, always polled first.
    ScriptedInput& Script() { return script_; }
    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);

    void BeginFrame(float realDt) override;
    // Applies this frame's input; later calls in the same frame do nothing, so the event system can
    // call it first whichever system the engine made first.
    void ApplyFrame(float realDt);

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // Throws IndexOutOfRangeError.
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;

    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const { return Button(button).held; }
    bool GetMouseButtonDown(int button) const { return Button(button).down; }
    bool GetMouseButtonUp(int button) const { return Button(button).up; }
    // On by default, as on phones: the first finger down moves the mouse and holds button 0. The
    // first real mouse event turns it off for good (tests that mix both can turn it back on).
    bool MouseFollowsTouch() const { return mouseFollowsTouch_; }
    void SetMouseFollowsTouch(bool on);

    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // "Mouse X", "Mouse Y", "Horizontal", "Vertical"; any other name throws EngineError.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    float MouseSensitivity() const { return mouseSensitivity_; }
    void SetMouseSensitivity(float perPixel) { mouseSensitivity_ = perPixel; }

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
        bool Changed() const { return down || up; }
    };
    struct TouchRecord {
        Touch touch;
        Vector2 frameStart;
        bool began = false, ended = false, canceled = false;
    };

    const ButtonState& Button(int button) const;
    const ButtonState& Key(KeyCode key) const;
    TouchRecord* FindRecord(int fingerId);
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e);
    void StopFollowingTouch();
    void FollowFirstTouch();
    float KeyAxis(KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) const;
    static float Smooth(float current, float target, float step);

    ScriptedInput script_;
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::vector<InputEvent> carried_;  // events that wait for the next frame, in order
    std::vector<InputEvent> scratch_;

    std::vector<TouchRecord> touches_;  // oldest first; ended ones stay for the frame they end in
    std::optional<int> mouseFinger_;    // the touch the mouse follows

    Vector2 mousePosition_, mouseDelta_, mouseAtFrameStart_;
    std::array<ButtonState, kMouseButtons> buttons_{};
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys_{};
    bool mouseFollowsTouch_ = true;
    float mouseSensitivity_ = kDefaultMouseSensitivity;
    float horizontal_ = 0, vertical_ = 0;  // smoothed key axes
    uint64_t appliedFrame_ = 0;
};

}  // namespace engine
