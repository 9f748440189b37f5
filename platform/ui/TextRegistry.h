#pragma once
// The engine's Texts that are active and enabled now. Each Text joins when it is enabled and
// leaves when it is disabled or destroyed, so whatever watches the screen reads these few
// instead of looking through every component of every object each frame.
#include <vector>

#include "platform/System.h"

namespace engine {

class Text;

class TextRegistry : public System {
public:
    // The current engine's registry.
    static TextRegistry& Current();

    void Add(Text& text);
    void Remove(Text& text);
    // In the order they were enabled.
    const std::vector<Text*>& Texts() const { return texts_; }

    void OnComponentDestroyed(Component& component) override;

private:
    std::vector<Text*> texts_;
};

}  // namespace engine
