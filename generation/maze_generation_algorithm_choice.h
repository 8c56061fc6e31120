#pragma once

// The three maze algorithms a dungeon can be made with. The two digging strategies share one
// generator (DiggingVirtualMapGenerator); BSPTree is the binary space partition generator.

#include <cstdint>
#include <optional>
#include <string_view>

namespace DungeonGenerator {

enum class MazeGenerationAlgorithmChoice : std::int32_t {
  HuntAndKill = 0,
  RecursiveBacktracker = 1,
  BSPTree = 2
};

// Enumerator name ("HuntAndKill", ...) and back; nullopt for an unknown name or value.
constexpr std::optional<std::string_view> MazeGenerationAlgorithmChoiceName(MazeGenerationAlgorithmChoice c) {
  switch (c) {
    case MazeGenerationAlgorithmChoice::HuntAndKill:
      return "HuntAndKill";
    case MazeGenerationAlgorithmChoice::RecursiveBacktracker:
      return "RecursiveBacktracker";
    case MazeGenerationAlgorithmChoice::BSPTree:
      return "BSPTree";
  }
  return std::nullopt;
}

constexpr std::optional<MazeGenerationAlgorithmChoice> ParseMazeGenerationAlgorithmChoice(
    std::string_view name) {
  if (name == "HuntAndKill") return MazeGenerationAlgorithmChoice::HuntAndKill;
  if (name == "RecursiveBacktracker") return MazeGenerationAlgorithmChoice::RecursiveBacktracker;
  if (name == "BSPTree") return MazeGenerationAlgorithmChoice::BSPTree;
  return std::nullopt;
}

}  // namespace DungeonGenerator
