#pragma once
// Registers the render components (Camera, Light, Renderer, SceneLighting) and the Material asset.
namespace engine {
void RegisterRenderTypes();
}
