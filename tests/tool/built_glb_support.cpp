/*
 * Builds the settings text for a small fixed dungeon and takes an exported GLB apart, so that
 * tests can compare its JSON and binary data separately.
 */
#include "tests/tool/built_glb_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvane_tool::glb_test {
namespace {

// Reads four bytes as a little-endian number by starting at the highest: 67 6c 54 46 gives
// 0x46546c67. A position past the end throws.
std::uint32_t Word(const std::string& glb, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(glb.at(at + static_cast<std::size_t>(i)));
  return value;
}

}  // namespace

// The seed is fixed, so runs with the same arguments can be compared.
std::string BuiltGlbSettingsText(const std::string& interpreter, const std::string& renderer) {
  return R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true,
                           "mapDimensionsType": "THREE_DEE", "numberOfStoreys": 2, "multiStorey": true},
             "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true, "createRooms": true,
                                     "minRooms": 1, "maxRooms": 1, "minRoomWidth": 2, "maxRoomWidth": 2,
                                     "minRoomHeight": 2, "maxRoomHeight": 2},
             "interpreter": {"kind": ")" +
         interpreter + R"(", "drawDoors": true},
             "physicalMap": {"kind": ")" +
         renderer + R"(", "createEntranceAndExit": true}})";
}

GlbChunks SplitGlb(const std::string& glb) {
  GlbChunks chunks;
  EXPECT_EQ(Word(glb, 0), 0x46546c67u);
  EXPECT_EQ(Word(glb, 8), glb.size());
  // A 12-byte header comes first, then each chunk has a length, a type and its data. With a JSON
  // length of 100, the binary chunk starts at 120 and its data at 128. Without a second chunk,
  // binary stays empty.
  const std::uint32_t jsonLength = Word(glb, 12);
  chunks.document = nlohmann::json::parse(glb.substr(20, jsonLength));
  const std::size_t binary = 20 + jsonLength;
  if (binary < glb.size()) chunks.binary = glb.substr(binary + 8, Word(glb, binary));
  return chunks;
}

}  // namespace korvane_tool::glb_test
