#pragma once
// Registration of the boot, menu, settings, chapter-loading and intro components.
namespace game {
void RegisterShellTypes();
}
