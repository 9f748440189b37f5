/*
 * Forwards each call to the current engine's InputSystem and keeps no state of its own.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace engine {

namespace {
// Looked up on every call, because a stored reference would stay with one engine after another
// became current.
InputSystem& Sys() { return InputSystem::Current(); }
}  // namespace

int Input::TouchCount() { return Sys().TouchCount(); }
// Returns a copy, so a touch held by the caller does not change in later frames.
Touch Input::GetTouch(int index) { return Sys().GetTouch(index); }

Vector2 Input::MousePosition() { return Sys().MousePosition(); }
bool Input::GetMouseButton(int button) { return Sys().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return Sys().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Sys().GetMouseButtonUp(button); }

bool Input::GetKey(KeyCode key) { return Sys().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Sys().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Sys().GetKeyUp(key); }
bool Input::AnyKey() { return Sys().AnyKey(); }
bool Input::AnyKeyDown() { return Sys().AnyKeyDown(); }

float Input::GetAxis(std::string_view name) { return Sys().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return Sys().GetAxisRaw(name); }

// Scripted events are polled when a frame's input is applied; until then the getters don't show
// them.
ScriptedInput& Input::Script() { return Sys().Script(); }

}  // namespace engine
