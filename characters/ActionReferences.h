#pragma once
// The characters' scripted actions test the scene references they need before they act: a
// missing one is logged with the component's object path, and the action ends there.
#include <initializer_list>
#include <utility>

namespace engine {
class Component;
}

namespace game {

// Each entry is a field's name and what it points at now (nullptr when unset or gone).
// True when every one is there; otherwise logs the first missing one.
bool HasReferences(const engine::Component& self, const char* action,
                   std::initializer_list<std::pair<const char*, const void*>> references);

}  // namespace game
