#pragma once
// Registers the input folder's content types.
namespace engine {
void RegisterInputTypes();
}
