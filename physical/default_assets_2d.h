#pragma once

// Registers the built-in assets of the flat and section renderers in engine::Resources: the
// tile pictures as textures (Shared/Textures) and as sprites (2D/Sprites), the 2D sprite tile,
// the textured tile, the 2D templates, and the corridor sections in both families. (The shared markers and
// the 2D player come with RegisterDefaultAssets.)
//
// Idempotent and polite: an asset is registered only where nothing of its kind is at its path
// yet, so assets that the application registered first are kept.

namespace DungeonGenerator {

void RegisterDefault2DAssets();

// What the renderers call before filling their defaults: RegisterDefault2DAssets unless the
// registration has run already, judged by the asset it registers last. Assets that were
// unregistered one by one afterwards therefore stay missing, as the scene author left them.
void EnsureDefault2DAssets();

}  // namespace DungeonGenerator
