#pragma once

// The two carving strategies of the digging generator.

#include <cstdint>
#include <optional>
#include <string_view>

namespace DungeonGenerator {

enum class DiggingMapGeneratorAlgorithmChoice : std::int32_t { RecursiveBacktracker = 0, HuntAndKill = 1 };

// Enumerator name and back; nullopt for an unknown name or value.
constexpr std::optional<std::string_view> DiggingMapGeneratorAlgorithmChoiceName(
    DiggingMapGeneratorAlgorithmChoice c) {
  switch (c) {
    case DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker:
      return "RecursiveBacktracker";
    case DiggingMapGeneratorAlgorithmChoice::HuntAndKill:
      return "HuntAndKill";
  }
  return std::nullopt;
}

constexpr std::optional<DiggingMapGeneratorAlgorithmChoice> ParseDiggingMapGeneratorAlgorithmChoice(
    std::string_view name) {
  if (name == "RecursiveBacktracker") return DiggingMapGeneratorAlgorithmChoice::RecursiveBacktracker;
  if (name == "HuntAndKill") return DiggingMapGeneratorAlgorithmChoice::HuntAndKill;
  return std::nullopt;
}

}  // namespace DungeonGenerator
