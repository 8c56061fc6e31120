/*
 * Creates the built-in 2D assets: a texture and a sprite for each look, flat tiles showing those
 * sprites, a textured ground tile, and section pieces described by their open sides. Tables link
 * the template names to looks or side masks, and RegisterDefault2DAssets walks through them,
 * building only what is absent. EnsureDefault2DAssets guards that work by checking for the
 * template registered last. That order must hold, since the presence of the last one is taken to
 * mean that the whole set has been handled.
 */
#include "physical/default_assets_2d.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/collider.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "physical/default_assets_2d_looks.h"
#include "physical/default_assets_2d_paths.h"
#include "physical/default_assets_2d_sections.h"

namespace DungeonGenerator {

namespace {

using namespace default_assets_2d;

// Flat tiles are this many world units wide: the 2D sprite renderer's default grid step.
constexpr float kFlatTileSize = 4.0f;
// Chosen so that a picture kLookPixels wide covers exactly one tile of 4 units. Changing the tile
// size rescales the sprites with it.
constexpr float kPixelsPerUnit = kLookPixels / kFlatTileSize;

// T must be named by the caller, as it selects the kind of resource both looked up and registered.
// The make function is called at most once, and only when the lookup finds nothing, so no picture
// is drawn for an asset that exists.
template <class T, class Make>
void RegisterIfAbsent(const std::string& path, Make make) {
  if (!engine::Resources::Load<T>(path)) engine::Resources::Register<T>(path, make());
}

// Draws the picture anew on every call; nothing is shared between callers.
std::shared_ptr<engine::Texture> TextureOf(const Look& look) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = std::string(look.name);
  texture->image = DrawLook(look);
  return texture;
}

std::shared_ptr<engine::Sprite> SpriteOf(const Look& look) {
  // The sprite gets a texture of its own, not the one registered in the shared textures folder, so
  // replacing that texture leaves the built-in sprites as they were.
  auto sprite = engine::Sprite::FromTexture(TextureOf(look), kPixelsPerUnit);
  sprite->name = std::string(look.name);
  return sprite;
}

// Needs an exact match of the full look name and returns null if there is none. The pointer refers
// into the sequence from Looks(), so it is valid only as long as that sequence lives.
const Look* FindLook(std::string_view name) {
  for (const Look& look : Looks())
    if (look.name == name) return &look;
  return nullptr;
}

// A flat tile in the local x/y plane with a box shape as large as the tile.
std::shared_ptr<engine::ObjectTemplate> MakeFlatTile(const std::string& name,
                                                     std::shared_ptr<engine::Sprite> sprite, int sortingOrder,
                                                     float shapeSize) {
  // A null sprite is accepted and leaves a tile with no picture. The collider takes its size from
  // shapeSize rather than from the sprite, so it is the same either way.
  auto t = engine::ObjectTemplate::Create(name);
  auto& renderer = t->root().AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = sortingOrder;
  t->root().AddComponent<engine::BoxCollider2D>().size = {shapeSize, shapeSize};
  return t;
}

// The textured-quad tile: a horizontal square whose material each tile copies and retextures.
std::shared_ptr<engine::ObjectTemplate> MakeTexturedTile() {
  auto t = engine::ObjectTemplate::Create("DefaultTile");
  engine::GameObject& root = t->root();
  root.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Plane(kFlatTileSize, kFlatTileSize);
  auto material = std::make_shared<engine::Material>();
  material->name = "DefaultTileMaterial";
  root.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  // A thin slab under the surface, so that a ray from above finds the tile.
  auto& shape = root.AddComponent<engine::BoxCollider>();
  // With a height of 0.1 and its centre at -0.05, the slab runs from -0.1 to 0, so its top is
  // level with the visible surface.
  shape.center = {0, -0.05f, 0};
  shape.size = {kFlatTileSize, 0.1f, kFlatTileSize};
  return t;
}

// The name completes the path under the 2D templates folder, while the look must equal the name of
// an entry in Looks() for the tile to get a picture.
struct Template2DName {
  std::string_view name;
  std::string_view look;
};

// The 2D templates by the names the renderer's lists ask for, and the picture each shows.
constexpr Template2DName kTemplates2D[] = {
    {"CorridorWall", "DefaultCorridorWallTexture"},
    {"CorridorFloor", "DefaultCorridorFloorTexture"},
    {"CorridorColumn", "DefaultCorridorColumnTexture"},
    {"RoomWall", "DefaultRoomWallTexture"},
    {"RoomFloor", "DefaultRoomFloorTexture"},
    {"RoomColumn", "DefaultRoomColumnTexture"},
    {"RoomInsideColumn", "DefaultRoomColumnInsideTexture"},
    {"CorridorFloorU", "DefaultCorridorFloorUTexture"},
    {"CorridorFloorI", "DefaultCorridorFloorITexture"},
    {"CorridorFloorL", "DefaultCorridorFloorLTexture"},
    {"CorridorFloorT", "DefaultCorridorFloorTTexture"},
    {"CorridorFloorX", "DefaultCorridorFloorXTexture"},
    {"DoorColumn", "DefaultDoorColumnTexture"},
    {"CorridorWallO", "DefaultCorridorWallOTexture"},
    {"CorridorWallU", "DefaultCorridorWallUTexture"},
    {"CorridorWallI", "DefaultCorridorWallITexture"},
    {"CorridorWallL", "DefaultCorridorWallLTexture"},
    {"CorridorWallT", "DefaultCorridorWallTTexture"},
    {"CorridorWallX", "DefaultCorridorWallXTexture"},
    {"RoomWallO", "DefaultRoomWallOTexture"},
    {"RoomWallU", "DefaultRoomWallUTexture"},
    {"RoomWallI", "DefaultRoomWallITexture"},
    {"RoomWallL", "DefaultRoomWallLTexture"},
    {"RoomWallT", "DefaultRoomWallTTexture"},
    {"RoomWallX", "DefaultRoomWallXTexture"},
    {"RoomFloorCorner", "DefaultRoomFloorCornerTexture"},
    {"RoomFloorBorder", "DefaultRoomFloorBorderTexture"},
    {"PerimeterWall", "DefaultPerimeterWallTexture"},
    {"PerimeterColumn", "DefaultPerimeterColumnTexture"},
    {"Door", "DefaultDoorTexture"},
    {"RoomDoor", "DefaultRoomDoorTexture"},
    {"Rock", "DefaultRockTexture"},
};

// The open sides are a bit mask: a straight piece open to North and South is kNorth | kSouth, and
// clearing one bit from kAllSides closes just that side.
struct SectionName {
  std::string_view name;
  std::uint8_t openSides;
};

// Plain and oriented sections share this colour, so the two renderers' maps look alike; rock has
// its own darker one.
constexpr engine::Color32 kSectionColor{180, 160, 120, 255};
constexpr engine::Color32 kSectionRockColor{70, 64, 58, 255};

// Unturned shapes as the section renderer expects them: it turns each piece by its orientation.
constexpr SectionName kSections[] = {
    {"DefaultSectionU", kNorth},         {"DefaultSectionI", kNorth | kSouth},
    {"DefaultSectionL", kNorth | kEast}, {"DefaultSectionT", kEast | kSouth | kWest},
    {"DefaultSectionX", kAllSides},
};

// The oriented renderer turns every piece the same way and picks the template by orientation,
// so each template is open exactly towards the sides its name lists (T_N is closed North).
constexpr SectionName kOrientedSections[] = {
    {"DefaultOrientedSection_U_N", kNorth},
    {"DefaultOrientedSection_U_E", kEast},
    {"DefaultOrientedSection_U_S", kSouth},
    {"DefaultOrientedSection_U_W", kWest},
    {"DefaultOrientedSection_I_NS", kNorth | kSouth},
    {"DefaultOrientedSection_I_WE", kWest | kEast},
    {"DefaultOrientedSection_L_NE", kNorth | kEast},
    {"DefaultOrientedSection_L_NW", kNorth | kWest},
    {"DefaultOrientedSection_L_SE", kSouth | kEast},
    {"DefaultOrientedSection_L_SW", kSouth | kWest},
    {"DefaultOrientedSection_T_N", kAllSides & ~kNorth},
    {"DefaultOrientedSection_T_E", kAllSides & ~kEast},
    {"DefaultOrientedSection_T_S", kAllSides & ~kSouth},
    {"DefaultOrientedSection_T_W", kAllSides & ~kWest},
    {"DefaultOrientedSection_X", kAllSides},
};

}  // namespace

void RegisterDefault2DAssets() {
  for (const Look& look : Looks()) {
    // Each look gives two independent resources in different folders, so an application can
    // replace the texture or the sprite and still receive the other.
    RegisterIfAbsent<engine::Texture>(std::string(kSharedTexturesFolder) + std::string(look.name),
                                      [&] { return TextureOf(look); });
    RegisterIfAbsent<engine::Sprite>(std::string(kDefaultSpritesFolder) + std::string(look.name),
                                     [&] { return SpriteOf(look); });
  }
  // Has no sprite of its own, only the renderer and a collider of one full tile.
  RegisterIfAbsent<engine::ObjectTemplate>(std::string(kSpriteTemplate2DPath), [] {
    return MakeFlatTile("2DSpriteTemplate", nullptr, 0, kFlatTileSize);
  });
  RegisterIfAbsent<engine::ObjectTemplate>(std::string(kDefaultTilePath), [] { return MakeTexturedTile(); });
  for (const Template2DName& entry : kTemplates2D) {
    const std::string name(entry.name);
    // The lambda captures the loop's variables by reference, which works because RegisterIfAbsent
    // calls it before returning and does not keep it.
    RegisterIfAbsent<engine::ObjectTemplate>(std::string(kTemplates2DFolder) + name, [&] {
      // An unknown look does not stop registration: the template is still made, with its collider
      // but without a picture.
      const Look* look = FindLook(entry.look);
      // Decided by the name alone: "RoomFloorCorner" contains "Floor" and gets order 0, while
      // "RoomWallL" gets 1. A new template with "Floor" in its name would be drawn at the bottom
      // too.
      const bool isFloor = name.find("Floor") != std::string::npos;
      // Walls, columns, doors and rock draw over the floors beneath them.
      return MakeFlatTile(name, look ? SpriteOf(*look) : nullptr, isFloor ? 0 : 1, kFlatTileSize);
    });
  }
  // The same MakeSection call serves both section tables; only the folder and the masks differ.
  for (const SectionName& entry : kSections) {
    RegisterIfAbsent<engine::ObjectTemplate>(std::string(kSectionsFolder) + std::string(entry.name), [&] {
      return MakeSection(std::string(entry.name), entry.openSides, kSectionColor);
    });
  }
  // Rock has no open sides to describe, so it is built by its own function and stands outside the
  // table.
  RegisterIfAbsent<engine::ObjectTemplate>(std::string(kSectionsFolder) + "DefaultSectionRock", [] {
    return MakeSectionRock("DefaultSectionRock", kSectionRockColor);
  });
  for (const SectionName& entry : kOrientedSections) {
    RegisterIfAbsent<engine::ObjectTemplate>(
        std::string(kOrientedSectionsFolder) + std::string(entry.name),
        [&] { return MakeSection(std::string(entry.name), entry.openSides, kSectionColor); });
  }
  // Keep this registration last, because EnsureDefault2DAssets tests this path. If an earlier step
  // throws, the path stays empty and the next call goes through the set again, adding only what is
  // still absent.
  RegisterIfAbsent<engine::ObjectTemplate>(
      std::string(kOrientedSectionsFolder) + "DefaultOrientedSection_Rock",
      [] { return MakeSectionRock("DefaultOrientedSection_Rock", kSectionRockColor); });
}

// A single lookup replaces a check of every asset. While that template is present nothing else is
// examined, so other 2D assets removed since then are not restored; calling
// RegisterDefault2DAssets directly would restore them.
void EnsureDefault2DAssets() {
  if (!engine::Resources::Load<engine::ObjectTemplate>(std::string(kOrientedSectionsFolder) +
                                                       "DefaultOrientedSection_Rock")) {
    RegisterDefault2DAssets();
  }
}

}  // namespace DungeonGenerator
