#pragma once

// The built-in assets of the physical maps: every "Korvane_Resources/..." template that the
// mesh-block renderer and the shared markers load by path.

namespace DungeonGenerator {

// Registers each built-in asset in engine::Resources unless its path already holds an object
// template, so calling it again (or after an application registered its own replacement) changes
// nothing.
void RegisterDefaultAssets();

}  // namespace DungeonGenerator
