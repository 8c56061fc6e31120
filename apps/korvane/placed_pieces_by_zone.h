#pragma once

// The built dump and the tile picture list pieces zone by zone (zone 0 first), each zone in
// build order, as the physical map files its objects.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "physical/placed_piece.h"

namespace korvane_tool {

template <class Visit>
void ForEachPieceByZone(const std::vector<DungeonGenerator::PlacedPiece>& pieces, Visit&& visit) {
  const auto byZone = [](const DungeonGenerator::PlacedPiece& a, const DungeonGenerator::PlacedPiece& b) {
    return a.zone < b.zone;
  };
  // Storeys are built one after the other, so the build order usually is zone order already.
  if (std::is_sorted(pieces.begin(), pieces.end(), byZone)) {
    for (const DungeonGenerator::PlacedPiece& piece : pieces) visit(piece);
    return;
  }
  std::vector<std::uint32_t> order(pieces.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return byZone(pieces[a], pieces[b]); });
  for (const std::uint32_t i : order) visit(pieces[i]);
}

}  // namespace korvane_tool
