#include "tests/corpus/corpus_cases.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/level_table.h"
#include "scenes/level_tool_settings.h"

namespace korvane_corpus {
namespace {

using Json = nlohmann::ordered_json;

// The large cases draw after the sweep from the same source, so another sweep count changes their
// settings as well.
constexpr int kSweepCases = 2100;
constexpr int kLargeCases = 10;

// SplitMix64: fixed output on every platform.
class SweepSource {
 public:
  explicit SweepSource(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state advances by a fixed step and wraps around, which is well defined for unsigned
    // integers.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // lo..hi inclusive.
  int Between(int lo, int hi) {
    // Takes exactly one draw, even when lo equals hi. The range must not be empty, as hi - lo + 1
    // is the divisor. Between(1, 4) takes a remainder of 0 to 3 and adds 1.
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Coin(85) is true for 0 to 84; 0 percent is never true and 100 always is.
  bool Coin(int percent = 50) { return Between(0, 99) < percent; }
  template <class T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    // Rows are equally likely, so a repeated row weighs more: Standard with Meshes3D fills three
    // of the eight rows of kPairings.
    return items[Between(0, static_cast<int>(N) - 1)];
  }

 private:
  std::uint64_t state_;
};

struct Pairing {
  const char* interpreter;
  const char* renderer;
};

// Every renderer with the interpreter whose pieces it draws; Standard with Meshes3D is the
// common case and so listed more than once.
const Pairing kPairings[] = {{"Standard", "Meshes3D"},        {"Standard", "Meshes3D"},
                             {"Standard", "Meshes3D"},        {"TileMap", "Sprites2D"},
                             {"TileMap", "Sprites3D"},        {"TileMap", "Templates2D"},
                             {"Section", "TemplateSections"}, {"Section", "TemplateOrientedSections"}};

const char* const kPlanes[] = {"XZ", "XY", "YZ"};
// The order of these names matters: the flags are drawn in turn, so moving one gives it another
// flag's draws.
const char* const kStandardFlags[] = {"drawRocks",
                                      "drawWallCorners",
                                      "drawDoors",
                                      "createColumnsInRooms",
                                      "randomOrientations",
                                      "useDirectionalFloors",
                                      "isolateDirectionalWallsForRooms",
                                      "usePerimeter",
                                      "internalPerimeter",
                                      "addCeilingToCorridors",
                                      "addCeilingToRooms"};
const char* const kTileMapFlags[] = {"fillWithFloors", "useFake3DWalls", "orientPerimeter"};

// Mostly small maps: the square of a uniform draw leans towards 1.
int SmallSize(SweepSource& source) {
  // Integer division makes the low end wide: u from 0 to 7 gives 1, u = 31 gives 961 / 63 = 15 and
  // so 16, and u = 63 gives 64. Half of the draws end at 16 or below.
  const int u = source.Between(0, 63);
  return 1 + u * u / 63;
}

Json DiggingSection(SweepSource& source, bool rooms) {
  // A braced list is evaluated from left to right, so the draws follow the order of the keys. The
  // same calls as plain function arguments would have no fixed order.
  Json stage = {{"kind", "Digging"},
                {"createStartAndEnd", source.Coin(85)},
                {"forceStartAndEndInRooms", source.Coin(15)},
                {"minimumDistanceBetweenStartAndEnd", source.Between(0, 100)},
                {"maximumDistanceBetweenStartAndEnd", source.Between(0, 100)},
                {"algorithmChoice", source.Coin() ? "HuntAndKill" : "RecursiveBacktracker"},
                {"directionChangeModifier", source.Between(0, 100)},
                {"sparsenessModifier", source.Between(0, 100)},
                {"openDeadEndModifier", source.Between(0, 100)},
                {"createRooms", rooms}};
  // Room keys are drawn only when rooms are on. Minimum and maximum are drawn independently, so a
  // minimum may exceed its maximum, such as minRooms 6 with maxRooms 0; such settings stay in the
  // sweep on purpose of coverage.
  if (rooms) {
    stage["minRooms"] = source.Between(0, 6);
    stage["maxRooms"] = source.Between(0, 10);
    stage["minRoomWidth"] = source.Between(1, 5);
    stage["maxRoomWidth"] = source.Between(1, 7);
    stage["minRoomHeight"] = source.Between(1, 5);
    stage["maxRoomHeight"] = source.Between(1, 7);
    stage["forceRoomTransversal"] = source.Coin(25);
    stage["doorsDensityModifier"] = source.Between(0, 100);
  }
  return stage;
}

Json BspSection(SweepSource& source, int maxSplits) {
  // Dividing by 100.0 turns whole draws into fractions from 0 to 1 in hundredths. As with the
  // distances, the lower room range may come out above the upper one.
  return {{"kind", "BSP"},
          {"createStartAndEnd", source.Coin(85)},
          {"forceStartAndEndInRooms", source.Coin(15)},
          {"minimumDistanceBetweenStartAndEnd", source.Between(0, 100)},
          {"maximumDistanceBetweenStartAndEnd", source.Between(0, 100)},
          {"nSplits", source.Between(0, maxSplits)},
          {"splitRange", source.Between(0, 100) / 100.0},
          {"roomSizeMinRange", source.Between(0, 100) / 100.0},
          {"roomSizeMaxRange", source.Between(0, 100) / 100.0},
          {"maxCorridorWidth", source.Between(1, 4)}};
}

Json InterpreterSection(SweepSource& source, const char* kind) {
  Json section = {{"kind", kind}};
  // The first coin decides whether the key is written and the second gives its value, so a flag is
  // absent in about 40 percent of cases, leaving the choice to the tool's default. The standard
  // flags are offered to each interpreter kind.
  for (const char* flag : kStandardFlags)
    if (source.Coin(60)) section[flag] = source.Coin();
  // Comparing the raw pointers would compare addresses, hence the std::string.
  if (std::string(kind) == "TileMap")
    for (const char* flag : kTileMapFlags)
      if (source.Coin(60)) section[flag] = source.Coin();
  return section;
}

Json PhysicalSection(SweepSource& source, const char* kind) {
  Json section = {{"kind", kind},
                  {"createEntranceAndExit", source.Coin(80)},
                  {"mapPlaneOrientation", source.Pick(kPlanes)},
                  {"enabledBatching", source.Coin(20)}};
  const std::string k = kind;
  // The coin comes first so that it is drawn for each renderer kind. Behind the kind checks it
  // would be skipped for some, and the later draws would shift.
  if (source.Coin(25) && k != "Sprites2D" && k != "Sprites3D" && k != "Templates2D") {
    section["manualTileSizes"] = true;
    // Halving whole draws gives sizes from 0.5 to 4 in steps of 0.5, which binary floats hold
    // exactly.
    section["tileSize"] = source.Between(1, 8) / 2.0;
  }
  if (k == "Meshes3D" || k == "TemplateSections" || k == "TemplateOrientedSections")
    section["storeySeparationHeight"] = source.Between(1, 6) / 2.0;
  return section;
}

std::string Text(const Json& settings) { return settings.dump(1); }

CorpusCase SweepCase(SweepSource& source, int index) {
  const bool bsp = source.Coin(35);
  const Pairing& pairing = source.Pick(kPairings);
  const int storeys = source.Between(1, 4);
  const Json generator = {{"MapWidth", SmallSize(source)},
                          {"MapHeight", SmallSize(source)},
                          {"seed", source.Between(-100000, 100000)},
                          {"useSeed", true},
                          {"mapDimensionsType", source.Coin(75) ? "THREE_DEE" : "TWO_DEE"},
                          {"numberOfStoreys", storeys},
                          {"multiStorey", storeys > 1 && source.Coin(70)}};
  const Json settings = {
      {"generator", generator},
      {"virtualMapGenerator", bsp ? BspSection(source, 6) : DiggingSection(source, source.Coin())},
      {"interpreter", InterpreterSection(source, pairing.interpreter)},
      {"physicalMap", PhysicalSection(source, pairing.renderer)}};
  const std::string name = "sweep-" + std::to_string(index) + "-" + (bsp ? "bsp" : "digging") + "-" +
                           pairing.interpreter + "-" + pairing.renderer;
  return {name, Text(settings), false};
}

// Digging or BSP at 128 to 256 with rooms, through the standard stages.
CorpusCase LargeCase(SweepSource& source, int index) {
  // Indices 2, 5 and 8 are BSP, the other seven digging. The choice follows from the index and
  // takes no draw.
  const bool bsp = index % 3 == 2;
  const Json generator = {{"MapWidth", source.Between(128, 256)}, {"MapHeight", source.Between(128, 256)},
                          {"seed", source.Between(0, 1000000)},   {"useSeed", true},
                          {"mapDimensionsType", "THREE_DEE"},     {"numberOfStoreys", 1}};
  // No clamping is needed: from 128 cells a side the split limit is at least 1.5 x 7 = 10, above
  // the 6 asked for, and the drawn rooms are at most 7 wide or high.
  Json stage = bsp ? BspSection(source, 6) : DiggingSection(source, true);
  if (!bsp) {
    // Overwriting after the section is drawn replaces counts that could be zero, without changing
    // the number of draws.
    stage["minRooms"] = 5;
    stage["maxRooms"] = 12;
  }
  const Json settings = {{"generator", generator},
                         {"virtualMapGenerator", stage},
                         {"interpreter", InterpreterSection(source, "Standard")},
                         {"physicalMap", PhysicalSection(source, "Meshes3D")}};
  return {"large-" + std::to_string(index) + (bsp ? "-bsp" : "-digging"), Text(settings), true};
}

// The dungeon of a game level as the level scene configures its stages, with the tool's
// built-in pieces in place of the level's textured ones.
CorpusCase LevelCase(int level) {
  const Json settings = Dreadmere::LevelToolSettings(Dreadmere::LevelSettingsOf(level));
  return {"level-" + std::to_string(level), Text(settings), false};
}

}  // namespace

// The order of the list matters beyond the draws: the corpus runner assigns cases to shards by
// their position.
std::vector<CorpusCase> CorpusCases() {
  std::vector<CorpusCase> cases;
  SweepSource source(20261224);
  for (int i = 0; i < kSweepCases; ++i) cases.push_back(SweepCase(source, i));
  for (int i = 0; i < kLargeCases; ++i) cases.push_back(LargeCase(source, i));
  // Both ends of the level range are included.
  for (int level = Dreadmere::kFirstLevel; level <= Dreadmere::kLastLevel; ++level)
    cases.push_back(LevelCase(level));
  return cases;
}

}  // namespace korvane_corpus
