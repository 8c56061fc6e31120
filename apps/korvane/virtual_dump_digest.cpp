/*
 * Folds a generation result into one 64-bit number by feeding its fields to a running hash in a
 * fixed order. Lists are preceded by their length, so that neighbouring fields cannot run
 * together. A change to the order, the width or the set of hashed fields changes the digests, so
 * earlier ones no longer compare.
 */
#include "apps/korvane/virtual_dump_digest.h"

#include <cstdio>
#include <string_view>

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;

class Fnv1a {
 public:
  // The xor comes before the multiplication, as FNV-1a requires; the product wraps modulo 2^64,
  // which is well defined for an unsigned type.
  void Byte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3ull;
  }
  // Little-endian, whatever the host, so the digest is the same everywhere.
  void Int(std::int64_t value) {
    // Negative values become their two's complement first: -1 feeds eight bytes of 0xFF. The value
    // 258 feeds 2, 1 and six zeros.
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Text(std::string_view text) {
    // Without the length, the texts "ab", "c" and "a", "bc" would feed the same bytes.
    Int(static_cast<std::int64_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }
  void Location(CellLocation l) {
    Int(l.x);
    Int(l.y);
  }
  template <class Locations>
  void Locations_(const Locations& list) {
    Int(static_cast<std::int64_t>(std::size(list)));
    for (const CellLocation& l : list) Location(l);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t VirtualDumpDigest(const VirtualGenerationResult& result) {
  Fnv1a h;
  h.Int(result.seed);
  h.Int(static_cast<std::int64_t>(result.log.size()));
  for (const engine::LogEntry& entry : result.log) {
    h.Int(static_cast<std::int64_t>(entry.level));
    // The entry's context is left out, as it is in the dump.
    h.Text(entry.text);
  }
  h.Int(static_cast<std::int64_t>(result.storeys.size()));
  for (const auto& storey : result.storeys) {
    const DungeonGenerator::VirtualMap& map = *storey;
    h.Int(map.storey_number);
    h.Int(map.Width());
    h.Int(map.Height());
    h.Location(map.start);
    h.Location(map.end);
    h.Location(map.root);
    h.Locations_(map.roomCells);
    // No size is negative, so -1 keeps a list that was never assigned apart from an empty one,
    // which feeds 0.
    h.Int(map.rooms ? static_cast<std::int64_t>(map.rooms->size()) : -1);
    if (map.rooms) {
      for (const auto& room : *map.rooms) {
        h.Int(room->sequentialId);
        h.Location(room->leftCorner);
        h.Int(room->Width);
        h.Int(room->Height);
        h.Locations_(room->cells);
        h.Locations_(room->doors);
        h.Locations_(room->corridorDoors);
        h.Locations_(room->roomDoors);
        h.Int(room->doorsNumber);
        h.Int(room->corridorExit);
        h.Int(static_cast<std::int64_t>(room->connectedRoomsIds.size()));
        for (std::int32_t id : room->connectedRoomsIds) h.Int(id);
      }
    }
    for (std::int32_t x = 0; x < map.Width(); ++x) {
      for (std::int32_t y = 0; y < map.Height(); ++y) {
        const DungeonGenerator::CellPtr cell = map.GetCell(x, y);
        // Feeds the same 0 as a cell without instances, because the dump writes both as an empty
        // array.
        if (!cell) {
          h.Int(0);
          continue;
        }
        h.Int(static_cast<std::int64_t>(cell->instances.size()));
        for (const auto& instance : cell->instances) {
          h.Byte(static_cast<std::uint8_t>(instance->type));
          h.Byte(static_cast<std::uint8_t>(instance->dir));
        }
      }
    }
  }
  return h.Value();
}

std::string VirtualDumpDigestText(const VirtualGenerationResult& result) {
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(VirtualDumpDigest(result)));
  return text;
}

}  // namespace korvane_tool
