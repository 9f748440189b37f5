/*
 * Keeps a list of raw, non-owning pointers, which is why a text has to leave it on destruction as
 * well as on disable.
 */
#include "platform/ui/TextRegistry.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Text.h"

namespace engine {

TextRegistry& TextRegistry::Current() { return Engine::Current().GetSystem<TextRegistry>(); }

void TextRegistry::Add(Text& text) {
    // Adding a listed text again changes nothing, so it keeps its place.
    if (std::find(texts_.begin(), texts_.end(), &text) == texts_.end()) texts_.push_back(&text);
}

void TextRegistry::Remove(Text& text) { std::erase(texts_, &text); }

void TextRegistry::OnComponentDestroyed(Component& component) {
    if (auto* text = dynamic_cast<Text*>(&component)) Remove(*text);
}

}  // namespace engine
