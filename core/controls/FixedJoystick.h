#pragma once
// The movement stick: fixed on the screen, it follows the finger from the first touch and goes
// back to rest the moment the finger lifts.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/TypeRegistry.h"
#include "platform/ui/Joystick.h"

namespace game {

// A parameterless event whose handlers can be added and removed from any thread.
class StickEvent {
public:
    using Handler = std::function<void()>;
    // Returns the id that removes the handler again.
    int Add(Handler handler);
    void Remove(int id);
    // Calls a copy of the handler list, so a handler may add or remove handlers.
    void Raise() const;

private:
    struct Entry {
        int id;
        Handler fn;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

class FixedJoystick : public engine::Joystick {
public:
    static void Describe(engine::TypeBuilder<FixedJoystick>& t);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Nothing raises these; scenes and tools may listen.
    static inline StickEvent enter;
    static inline StickEvent exit;

    // Not read by the game.
    float forward = 0.0f;
};

}  // namespace game
