#include "apps/korvane/built_tile_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "apps/korvane/piece_asset_names.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/placed_piece_view.h"
#include "apps/korvane/placed_pieces_by_zone.h"
#include "apps/korvane/storey_layout.h"
#include "apps/korvane/storey_picture.h"
#include "engine/quaternion.h"
#include "physical/sprites2d_physical_map.h"
#include "physical/sprites3d_physical_map.h"
#include "physical/templates2d_physical_map.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::VirtualMap;

// The grid step of the map's renderer in world units; 0 for the kinds this picture does not draw.
float GridStepOf(const DungeonGenerator::PhysicalMap& map) {
  if (const auto* m = dynamic_cast<const DungeonGenerator::Sprites2DPhysicalMap*>(&map))
    return m->settings ? m->settings->tileSize : 0.0f;
  if (const auto* m = dynamic_cast<const DungeonGenerator::Sprites3DPhysicalMap*>(&map))
    return m->settings ? static_cast<float>(m->settings->tileSize) : 0.0f;
  if (const auto* m = dynamic_cast<const DungeonGenerator::Templates2DPhysicalMap*>(&map))
    return m->settings ? m->settings->tileSize : 0.0f;
  return 0.0f;
}

// The pixels a tile shows: a rectangle of an image, in image pixels with row 0 at the top.
struct TilePicture {
  const engine::Image* image = nullptr;
  float left = 0, top = 0, width = 0, height = 0;
};

TilePicture PictureOf(const DungeonGenerator::PlacedPiece& piece) {
  TilePicture picture;
  if (const auto* sprite = ShownSprite(piece); sprite && sprite->texture && !sprite->texture->image.Empty()) {
    picture.image = &sprite->texture->image;
    picture.left = sprite->rect.x;
    picture.top = sprite->rect.y;
    picture.width = sprite->rect.width;
    picture.height = sprite->rect.height;
  } else if (const auto* texture = ShownTexture(piece); texture && !texture->image.Empty()) {
    picture.image = &texture->image;
    picture.width = static_cast<float>(texture->image.width);
    picture.height = static_cast<float>(texture->image.height);
  }
  if (picture.width <= 0 || picture.height <= 0) picture.image = nullptr;
  return picture;
}

engine::Color32 Blend(engine::Color32 under, engine::Color32 over) {
  const int a = over.a;
  const auto mix = [a](std::uint8_t u, std::uint8_t o) {
    return static_cast<std::uint8_t>((o * a + u * (255 - a) + 127) / 255);
  };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

// Where the top and the right of a tile's picture point, seen from above, as (x, z) unit vectors.
// A sprite's picture lies in its local XY plane and a quad's texture on its local XZ plane; a
// tile standing on its edge is drawn unturned.
struct Facing {
  float upX = 0, upZ = 1, rightX = 1, rightZ = 0;
};

Facing FacingOf(const DungeonGenerator::PlacedPiece& piece, bool sprite) {
  const engine::Quaternion q = LocalRotation(piece);
  const engine::Vector3 up = q * (sprite ? engine::Vector3(0, 1, 0) : engine::Vector3(0, 0, 1));
  const engine::Vector3 right = q * engine::Vector3(1, 0, 0);
  const float upLength = std::hypot(up.x, up.z);
  const float rightLength = std::hypot(right.x, right.z);
  if (upLength < 0.5f || rightLength < 0.5f) return {};
  return {up.x / upLength, up.z / upLength, right.x / rightLength, right.z / rightLength};
}

}  // namespace

bool IsFlatTileMap(const DungeonGenerator::PhysicalMap& map) {
  return dynamic_cast<const DungeonGenerator::Sprites2DPhysicalMap*>(&map) ||
         dynamic_cast<const DungeonGenerator::Sprites3DPhysicalMap*>(&map) ||
         dynamic_cast<const DungeonGenerator::Templates2DPhysicalMap*>(&map);
}

int PixelsPerTileFor(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int maxSide) {
  return LargestSquareWithin(storeys, maxSide, 16);
}

engine::Image RenderBuiltTiles(const BuiltMap& built, const std::vector<std::shared_ptr<VirtualMap>>& storeys,
                               int pixelsPerTile) {
  const DungeonGenerator::PhysicalMap& map = built.map;
  const int s = std::max(1, pixelsPerTile);
  std::vector<const DungeonGenerator::PlacedPiece*> pieces;
  pieces.reserve(built.pieces.size());
  ForEachPieceByZone(built.pieces,
                     [&](const DungeonGenerator::PlacedPiece& piece) { pieces.push_back(&piece); });
  // Panels as the storey pictures lay them out, one per storey or zone, whichever are more.
  std::size_t panels = storeys.size();
  for (const auto* piece : pieces) panels = std::max(panels, static_cast<std::size_t>(piece->zone) + 1);
  int cellsUp = 1;
  int widest = 1;
  for (const auto& storey : storeys) {
    cellsUp = std::max(cellsUp, storey->Height());
    widest = std::max(widest, storey->Width());
  }
  std::vector<int> panelLeft(panels, 0);
  int cellsAcross = 0;
  for (std::size_t p = 0; p < panels; ++p) {
    panelLeft[p] = cellsAcross;
    cellsAcross += (p < storeys.size() ? storeys[p]->Width() : widest) + 1;
  }
  cellsAcross = std::max(1, cellsAcross - 1);
  engine::Image image(cellsAcross * s, cellsUp * s, storey_colors::kBackground);

  const float step = GridStepOf(map);
  const bool spritePictures = PieceAssetKindOf(map) != PieceAssetKind::Texture;
  // Lower tiles first; build order among tiles of one height.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const DungeonGenerator::PlacedPiece* a, const DungeonGenerator::PlacedPiece* b) {
                     return a->position.y < b->position.y;
                   });
  for (const DungeonGenerator::PlacedPiece* placed : pieces) {
    const DungeonGenerator::PlacedPiece& piece = *placed;
    const engine::Vector3 position = piece.position;
    // With no grid step every tile stands at the origin, as it was built.
    const float cellX = step > 0 ? position.x / step : 0.0f;
    const float cellY = step > 0 ? position.z / step : 0.0f;
    if (!std::isfinite(cellX) || !std::isfinite(cellY)) continue;
    const TilePicture picture = PictureOf(piece);
    const Facing facing = FacingOf(piece, spritePictures);
    const engine::Color32 fill = PieceColor(piece.cellType);
    const long left = std::lround((panelLeft[static_cast<std::size_t>(piece.zone)] + cellX) * s);
    const long top = std::lround((cellsUp - 1 - cellY) * s);
    for (int py = 0; py < s; ++py) {
      for (int px = 0; px < s; ++px) {
        const long x = left + px;
        const long y = top + py;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
        // The pixel's offset from the tile's centre, in tiles, east and north.
        const float east = (px + 0.5f) / s - 0.5f;
        const float north = 0.5f - (py + 0.5f) / s;
        engine::Color32 color = fill;
        if (picture.image != nullptr) {
          const float u = east * facing.rightX + north * facing.rightZ + 0.5f;
          const float v = 0.5f - (east * facing.upX + north * facing.upZ);
          const int ix =
              std::clamp(static_cast<int>(picture.left + u * picture.width), 0, picture.image->width - 1);
          const int iy =
              std::clamp(static_cast<int>(picture.top + v * picture.height), 0, picture.image->height - 1);
          color = picture.image->GetPixel(ix, iy);
        }
        image.SetPixel(static_cast<int>(x), static_cast<int>(y),
                       Blend(image.GetPixel(static_cast<int>(x), static_cast<int>(y)), color));
      }
    }
  }
  return image;
}

}  // namespace korvane_tool
