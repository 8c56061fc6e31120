// The asset id each renderer's record carries: the picked template's, or a tile's sprite or
// texture's when its template shows one, named by the renderer's asset catalog, which finds the
// asset again by that id.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mesh_components.h"
#include "engine/resources.h"
#include "physical/meshes_3d_physical_map.h"
#include "physical/meshes_3d_physical_map_settings.h"
#include "physical/placed_piece.h"
#include "physical/sprites2d_physical_map.h"
#include "physical/sprites2d_physical_map_settings.h"
#include "physical/sprites3d_physical_map.h"
#include "physical/sprites3d_physical_map_settings.h"
#include "tests/physical/physical_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::BoxTemplate;
using testing::Metric;
using testing::One;

// Builds the scripted pieces into a sink, so that the records are all the build gives.
template <class Settings, class Map>
class RecordedRendererTest : public testing::ScriptedRendererTest<Settings, Map> {
 protected:
  std::vector<PlacedPiece> Records(std::vector<testing::ScriptedPiece> pieces) {
    this->settings.placedPieceSink = &sink;
    this->Build(std::move(pieces));
    return sink.pieces;
  }
  PlacedPieceList sink;
};

using Meshes3DRecordsTest = RecordedRendererTest<Meshes3DPhysicalMapSettings, Meshes3DPhysicalMap>;

TEST_F(Meshes3DRecordsTest, APieceNamesItsTemplateByResourcePathOrByNameWhenRegisteredNowhere) {
  const std::string path = "Tests/PlacedAssets/Floor";
  const auto floor = BoxTemplate("Floor", {1, 0.1f, 1});
  const auto wall = BoxTemplate("Wall", {1, 2, 0.2f});
  engine::Resources::Register(path, floor);
  settings.corridorFloorVariations = One(floor);
  settings.corridorWallVariations = One(wall);
  const std::vector<PlacedPiece> records = Records({{Metric(0, 0), 0, CellType::CorridorFloor},
                                                    {Metric(1, 0), 0, CellType::CorridorWall},
                                                    {Metric(2, 0), 1, CellType::CorridorFloor}});
  engine::Resources::Unregister(path);

  ASSERT_EQ(records.size(), 3u);
  const std::vector<std::string> expected = {path, "Wall", path};
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_NE(records[i].asset, nullptr) << "piece " << i;
    EXPECT_EQ(*records[i].asset, expected[i]) << "piece " << i;
    EXPECT_EQ(settings.assets().Template(*records[i].asset).get(), records[i].objectTemplate)
        << "piece " << i;
  }
}

using Sprites2DRecordsTest = RecordedRendererTest<Sprites2DPhysicalMapSettings, Sprites2DPhysicalMap>;

TEST_F(Sprites2DRecordsTest, ATileNamesItsSpriteOnlyWhenItsTemplateShowsSprites) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "Floor";
  settings.roomFloorVariations = One(sprite);
  struct Case {
    bool hasSpriteRenderer;
    std::optional<std::string> asset;
  };
  for (const Case& c : {Case{true, "Floor"}, Case{false, std::nullopt}}) {
    auto tile = engine::ObjectTemplate::Create("Tile");
    if (c.hasSpriteRenderer) tile->root().AddComponent<engine::SpriteRenderer>();
    tile->root().AddComponent<engine::BoxCollider2D>();
    settings.spriteTemplate = tile;
    sink.pieces.clear();
    const std::vector<PlacedPiece> records = Records({{Metric(0, 0), 0, CellType::RoomFloor}});
    ASSERT_EQ(records.size(), 1u);
    const std::optional<std::string> asset =
        records[0].asset ? std::optional<std::string>(*records[0].asset) : std::nullopt;
    EXPECT_EQ(asset, c.asset) << "with a sprite renderer: " << c.hasSpriteRenderer;
  }
  EXPECT_EQ(settings.assets().Sprite("Floor"), sprite);
}

using Sprites3DRecordsTest = RecordedRendererTest<Sprites3DPhysicalMapSettings, Sprites3DPhysicalMap>;

TEST_F(Sprites3DRecordsTest, ATileNamesItsTextureByResourcePathOrItsOwnName) {
  const std::string path = "Tests/PlacedAssets/Stone";
  auto stone = std::make_shared<engine::Texture>();
  stone->name = "Stone";
  auto moss = std::make_shared<engine::Texture>();
  moss->name = "Moss";
  engine::Resources::Register(path, stone);
  settings.tileTemplate = BoxTemplate("Tile", {2, 0.1f, 2});
  settings.tileSize = 2;
  settings.roomFloorVariations = One(stone);
  settings.corridorWallVariations = One(moss);
  const std::vector<PlacedPiece> records =
      Records({{Metric(0, 0), 0, CellType::RoomFloor}, {Metric(1, 0), 0, CellType::CorridorWall}});
  engine::Resources::Unregister(path);

  ASSERT_EQ(records.size(), 2u);
  ASSERT_TRUE(records[0].asset && records[1].asset);
  EXPECT_EQ(*records[0].asset, path);
  EXPECT_EQ(*records[1].asset, "Moss");
  EXPECT_EQ(settings.assets().Texture(path), stone);
  EXPECT_EQ(settings.assets().Texture("Moss"), moss);
}

}  // namespace
}  // namespace DungeonGenerator
