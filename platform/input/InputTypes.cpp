#include "platform/input/InputTypes.h"

namespace engine {

// Input has no component types: keys reach content as KeyCode enum fields, named through
// EnumNames<KeyCode>. Kept so every platform folder registers the same way.
void RegisterInputTypes() {}

}  // namespace engine
