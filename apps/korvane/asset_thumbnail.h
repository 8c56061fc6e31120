#pragma once

// A small picture of a registered asset, for the workbench's variation lists: a texture or a
// sprite scaled into the square, an object template's meshes drawn from above at an angle,
// flat-shaded in their materials' colours (each texture taken at its average colour). Transparent
// where nothing is drawn.

#include <optional>
#include <string>

#include "engine/image.h"

namespace korvane_tool {

inline constexpr int kAssetThumbnailSize = 48;

// The picture of the asset at path (a resource path), side pixels square; nullopt when no asset
// there draws anything.
std::optional<engine::Image> AssetThumbnail(const std::string& path, int side = kAssetThumbnailSize);

}  // namespace korvane_tool
