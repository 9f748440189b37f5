#pragma once
// Registers the chapter scripts with the engine's registry.
namespace game {
void RegisterChapterTypes();
}  // namespace game
