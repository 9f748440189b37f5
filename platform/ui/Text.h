#pragma once
// A line or block of text on the interface; the enabled ones are listed in the TextRegistry.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    int fontSize = 14;

    void SetText(std::string value) { text = std::move(value); }

    // Joins and leaves the engine's TextRegistry.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
