// The interpreter x renderer table says what each pair builds; these tests build every pair and
// hold the table to it, and check the warnings a misfit and a missing template get.

#include "library/settings/stage_pairings.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/settings_schema.h"
#include "apps/korvane/template_list_hint.h"

namespace korvane_tool {
namespace {

// A small storey with corridors, rooms, doors and rock, and directional floors where the
// interpreter offers them.
std::string PairSettings(const std::string& interpreter, const std::string& renderer) {
  return R"({"generator": {"MapWidth": 6, "MapHeight": 6, "seed": 5, "useSeed": true, "mapDimensionsType": "THREE_DEE"},
             "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "minRooms": 2, "maxRooms": 2,
                                     "sparsenessModifier": 40},
             "interpreter": {"kind": ")" +
         interpreter + R"(", "drawRocks": true, "drawDoors": true, "useDirectionalFloors": true},
             "physicalMap": {"kind": ")" +
         renderer + R"("}})";
}

struct Built {
  BuildOutcome outcome;
  std::vector<engine::LogEntry> log;
};

Built BuildPair(const std::string& interpreter, const std::string& renderer) {
  ToolSettings settings = ParseSettings(PairSettings(interpreter, renderer), "pair.json");
  const DriverGenerationResult run = RunDriverGeneration(settings);
  return {run.build, run.generation.log};
}

bool HasWarning(const std::vector<engine::LogEntry>& log, const std::string& start) {
  for (const engine::LogEntry& line : log)
    if (line.level == engine::LogLevel::Warning && line.text.rfind(start, 0) == 0) return true;
  return false;
}

TEST(StagePairingsTest, TheTableHoldsEveryPairOfKindsOnce) {
  std::size_t pairs = 0;
  for (const std::string& interpreter : KindsOf("interpreter")) {
    for (const std::string& renderer : KindsOf("physicalMap")) {
      ++pairs;
      const StagePairing* pairing = FindStagePairing(interpreter, renderer);
      ASSERT_NE(pairing, nullptr) << interpreter << " x " << renderer;
      EXPECT_FALSE(pairing->builds.empty());
    }
  }
  EXPECT_EQ(StagePairings().size(), pairs);
  EXPECT_EQ(pairs, 18u);
}

TEST(StagePairingsTest, EveryPairBuildsWhatTheTableSays) {
  for (const StagePairing& pairing : StagePairings()) {
    const std::string name = std::string(pairing.interpreter) + " x " + std::string(pairing.renderer);
    SCOPED_TRACE(name);
    const Built built = BuildPair(std::string(pairing.interpreter), std::string(pairing.renderer));
    const BuildOutcome& o = built.outcome;
    EXPECT_EQ(o.interpreter, pairing.interpreter);
    EXPECT_EQ(o.renderer, pairing.renderer);
    ASSERT_GT(o.piecesToBuild, 0u);
    const std::string misfit = "The " + o.interpreter + " interpreter and the " + o.renderer + " renderer";
    switch (pairing.fit) {
      case PairingFit::Fits:
        EXPECT_GT(o.piecesPlaced, 0u);
        EXPECT_FALSE(HasWarning(built.log, misfit));
        break;
      case PairingFit::Partly:
        EXPECT_GT(o.piecesPlaced, 0u);
        EXPECT_LT(o.piecesPlaced, o.piecesToBuild);
        EXPECT_TRUE(HasWarning(built.log, misfit + " do not fit; they build only"));
        break;
      case PairingFit::Nothing:
        EXPECT_EQ(o.piecesPlaced, 0u);
        EXPECT_TRUE(o.PlacedNothing());
        EXPECT_TRUE(HasWarning(built.log, misfit + " do not fit; they build nothing"));
        break;
    }
  }
}

TEST(StagePairingsTest, TheMisfitWarningSaysWhatFits) {
  const std::string warning = MisfitWarning(*FindStagePairing("Standard", "Templates2D"));
  EXPECT_NE(warning.find("Templates2D fits TileMap;"), std::string::npos) << warning;
  EXPECT_NE(warning.find("Standard fits Meshes3D, Sprites2D and Sprites3D"), std::string::npos) << warning;
  EXPECT_NE(warning.find("\"Interpreters and renderers\""), std::string::npos) << warning;
}

// Every line a renderer logs about a type without a template names a list of that renderer's
// settings, and filling that list builds the pieces.
TEST(StagePairingsTest, TheMissingTemplateAdviceNamesTheListThatBuildsThem) {
  const struct {
    const char* line;
    const char* renderer;
    const char* advice;
  } cases[] = {
      {"No object template for cell type RoomFloorCorner; pieces of this type are not built.",
       "TemplateSections", "Fill physicalMap.roomFloorCornerVariations in the settings to build them."},
      {"No object template for cell type CorridorFloorL; pieces of this type are not built.",
       "TemplateSections", "Fill physicalMap.sectionLVariations in the settings to build them."},
      {"No object template for cell type CorridorFloorL; pieces of this type are not built.", "Meshes3D",
       "Fill physicalMap.corridorFloorLVariations in the settings to build them."},
      {"No object template for CorridorFloorL_West; such pieces are not built.", "TemplateOrientedSections",
       "Fill physicalMap.sectionLVariations_NW in the settings to build them."},
      {"No object template for CorridorFloorU_None; such pieces are not built.", "TemplateOrientedSections",
       "Fill physicalMap.sectionUVariations_N in the settings to build them."},
      {"No object template for RoomFloorBorder_South; such pieces are not built.", "TemplateOrientedSections",
       "Fill physicalMap.roomFloorBorderVariations in the settings to build them."},
      {"No sprite for cell type Rock; its tiles are left without a picture.", "Sprites2D",
       "Fill physicalMap.rockVariations in the settings to build them."},
      {"No object template for cell type CorridorCeiling; pieces of this type are not built.", "Templates2D",
       "The Templates2D renderer has no settings list for CorridorCeiling."},
      {"There is no object template for cell type Ladder.", "Sprites3D",
       "The Sprites3D renderer has no settings list for Ladder."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TemplateListAdvice(c.line, c.renderer), c.advice) << c.line;
    EXPECT_EQ(WithTemplateListAdvice(c.line, c.renderer), std::string(c.line) + " " + c.advice);
  }
  EXPECT_EQ(TemplateListAdvice("Map is too small. Decreasing max room width to 3", "Meshes3D"), "");

  // The section renderer's room floors: the lists the warnings name, filled, build them.
  const std::string bsp = R"({"generator": {"MapWidth": 8, "MapHeight": 8, "seed": 2, "useSeed": true},
      "virtualMapGenerator": {"kind": "BSP", "nSplits": 2},
      "interpreter": {"kind": "Section"}, "physicalMap": {"kind": "TemplateSections")";
  ToolSettings bare = ParseSettings(bsp + "}}", "bare.json");
  const DriverGenerationResult before = RunDriverGeneration(bare);
  std::string lists;
  for (const engine::LogEntry& line : before.generation.log) {
    const std::string advice = TemplateListAdvice(line.text, "TemplateSections");
    if (advice.empty()) continue;
    const std::string list = advice.substr(std::string("Fill physicalMap.").size(),
                                           advice.find(' ', 5) - std::string("Fill physicalMap.").size());
    lists += ", \"" + list + R"(": [{"choice": "Korvane_Resources/3D/Sections/DefaultSectionX"}])";
  }
  ASSERT_FALSE(lists.empty());
  ToolSettings filled = ParseSettings(bsp + lists + "}}", "filled.json");
  const DriverGenerationResult after = RunDriverGeneration(filled);
  EXPECT_EQ(after.build.piecesToBuild, before.build.piecesToBuild);
  EXPECT_LT(before.build.piecesPlaced, before.build.piecesToBuild);
  EXPECT_EQ(after.build.piecesPlaced, after.build.piecesToBuild);
  for (const engine::LogEntry& line : after.generation.log)
    EXPECT_EQ(TemplateListAdvice(line.text, "TemplateSections"), "") << line.text;
}

}  // namespace
}  // namespace korvane_tool
