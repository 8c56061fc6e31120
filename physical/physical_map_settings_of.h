#pragma once

// The settings shared by every renderer that builds pieces from weighted variation lists: 33
// lists of records (asset, weight) for the common cell types, their mapping from cell type, the
// filling of empty lists with default assets by resource path, and the weighted pick with its one
// random draw.
//
// T is the asset kind (object template, sprite, texture), S the record kind for it
// (TemplateChoice, SpriteChoice, TextureChoice). A list is absent (nullopt) until the program,
// the scene author or CheckDefault sets it.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "model/cell_type.h"
#include "model/direction_type.h"
#include "model/generation_context.h"
#include "model/random.h"
#include "physical/physical_map_settings.h"

namespace DungeonGenerator {

template <class T, class S>
class PhysicalMapSettingsOf : public PhysicalMapSettings {
 public:
  using Variations = std::optional<std::vector<S>>;

  // ---- the 33 lists, in order ----
  Variations corridorWallVariations;
  Variations corridorFloorVariations;
  Variations corridorColumnVariations;
  Variations roomWallVariations;
  Variations roomFloorVariations;
  Variations roomColumnVariations;
  Variations insideRoomColumnVariations;
  Variations doorVariations;
  Variations roomDoorVariations;
  Variations passageColumnVariations;
  Variations rockVariations;
  Variations corridorFloorUVariations;
  Variations corridorFloorIVariations;
  Variations corridorFloorLVariations;
  Variations corridorFloorTVariations;
  Variations corridorFloorXVariations;
  Variations roomFloorInsideVariations;
  Variations roomFloorBorderVariations;
  Variations roomFloorCornerVariations;
  Variations corridorWallOVariations;
  Variations corridorWallUVariations;
  Variations corridorWallIVariations;
  Variations corridorWallLVariations;
  Variations corridorWallTVariations;
  Variations corridorWallXVariations;
  Variations roomWallOVariations;
  Variations roomWallUVariations;
  Variations roomWallIVariations;
  Variations roomWallLVariations;
  Variations roomWallTVariations;
  Variations roomWallXVariations;
  Variations perimeterWallVariations;
  Variations perimeterColumnVariations;

  // ---- virtual operations added, in slot order ----
  virtual const std::vector<S>* GetVariations(CellType cellType) {
    return GetVariations(cellType, DirectionType::None);
  }
  // The list for a cell type; nullptr when the type has no list here (logged) or the list is
  // absent. Renderers override it for their extra types and fall back to this table.
  virtual const std::vector<S>* GetVariations(CellType cellType, DirectionType /*orientation*/) {
    Variations* list = BaseListFor(cellType);
    if (list == nullptr) {
      engine::Log::Error(
          "There is no object template for cell type " + std::string(CellTypeName(cellType)) + ".",
          SettingsLogContext());
      return nullptr;
    }
    return *list ? &**list : nullptr;
  }
  // The asset of kind T at the resource path; null when it is missing or of another kind.
  virtual std::shared_ptr<T> GetDefault(const std::string& defaultName, DirectionType /*orientation*/) {
    return engine::Resources::Load<T>(defaultName);
  }
  virtual std::shared_ptr<T> GetDefault(const std::string& defaultName) {
    return GetDefault(defaultName, DirectionType::None);
  }

  // ---- non-virtual operations ----
  // An absent or empty list becomes one record of the default with weight 1; otherwise records
  // without an asset get the default and weights below 1 become 1. Makes no random draw.
  Variations CheckDefault(const std::string& defaultName, const Variations& variations) {
    if (!variations || variations->empty()) {
      S record;
      record.choice = GetDefault(defaultName);
      record.weight = 1;
      return std::vector<S>{record};
    }
    Variations checked = variations;
    for (S& record : *checked) {
      if (!record.choice) record.choice = GetDefault(defaultName);
      if (record.weight <= 0) record.weight = 1;
    }
    return checked;
  }

  // The source of the variation draws: that of the generation whose storeys are being built
  // (GeneratePhysicalMapOf hands it down), the default context's until one is handed down.
  void UseGenerationContext(GenerationContext& context) override { variationRandom_ = &context.random(); }

  // The weighted pick: one draw Next(1, total weight), made even for an empty list; nothing is
  // drawn when the type has no list.
  std::shared_ptr<T> GetTemplate(CellType cellType, DirectionType orientation) {
    const std::vector<S>* list = GetVariations(cellType, orientation);
    if (list == nullptr) return nullptr;
    // Summed wide and capped, so that huge weights cannot overflow the draw's bound.
    std::int64_t total = 0;
    for (const S& record : *list) total += record.weight;
    const std::int32_t bound = ClampToInt32(total);
    Random& random = variationRandom_ ? *variationRandom_ : GenerationContext::Default().random();
    const std::int32_t draw = random.Next(1, bound);
    std::int64_t running = 0;
    for (const S& record : *list) {
      running += record.weight;
      if (draw <= running) return record.choice;
    }
    return nullptr;
  }

 private:
  Random* variationRandom_ = nullptr;

 protected:
  PhysicalMapSettingsOf() = default;
  PhysicalMapSettingsOf(const PhysicalMapSettingsOf&) = default;

 private:
  static std::int32_t ClampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
  }

  // The base table; the mapping goes by name (RoomWallU is 25 and RoomWallO 26).
  Variations* BaseListFor(CellType cellType) {
    switch (cellType) {
      case CellType::CorridorWall:
        return &corridorWallVariations;
      case CellType::RoomWall:
        return &roomWallVariations;
      case CellType::Door:
        return &doorVariations;
      case CellType::RoomDoor:
        return &roomDoorVariations;
      case CellType::PerimeterWall:
        return &perimeterWallVariations;
      case CellType::Rock:
        return &rockVariations;
      case CellType::CorridorFloor:
        return &corridorFloorVariations;
      case CellType::RoomFloor:
        return &roomFloorVariations;
      case CellType::CorridorFloorU:
        return &corridorFloorUVariations;
      case CellType::CorridorFloorI:
        return &corridorFloorIVariations;
      case CellType::CorridorFloorL:
        return &corridorFloorLVariations;
      case CellType::CorridorFloorT:
        return &corridorFloorTVariations;
      case CellType::CorridorFloorX:
        return &corridorFloorXVariations;
      case CellType::RoomFloorInside:
        return &roomFloorInsideVariations;
      case CellType::RoomFloorBorder:
        return &roomFloorBorderVariations;
      case CellType::RoomFloorCorner:
        return &roomFloorCornerVariations;
      case CellType::CorridorWallO:
        return &corridorWallOVariations;
      case CellType::CorridorWallU:
        return &corridorWallUVariations;
      case CellType::CorridorWallI:
        return &corridorWallIVariations;
      case CellType::CorridorWallL:
        return &corridorWallLVariations;
      case CellType::CorridorWallT:
        return &corridorWallTVariations;
      case CellType::CorridorWallX:
        return &corridorWallXVariations;
      case CellType::RoomWallU:
        return &roomWallUVariations;
      case CellType::RoomWallO:
        return &roomWallOVariations;
      case CellType::RoomWallI:
        return &roomWallIVariations;
      case CellType::RoomWallL:
        return &roomWallLVariations;
      case CellType::RoomWallT:
        return &roomWallTVariations;
      case CellType::RoomWallX:
        return &roomWallXVariations;
      case CellType::CorridorColumn:
        return &corridorColumnVariations;
      case CellType::RoomColumn:
        return &roomColumnVariations;
      case CellType::InsideRoomColumn:
        return &insideRoomColumnVariations;
      case CellType::PassageColumn:
        return &passageColumnVariations;
      case CellType::PerimeterColumn:
        return &perimeterColumnVariations;
      default:
        return nullptr;
    }
  }
};

}  // namespace DungeonGenerator
