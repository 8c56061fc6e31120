#pragma once

// The legend strip of the PNG picture (--legend): one swatch per colour or piece shape the picture
// uses, each with its name, in rows below the picture, the names in the pictures' font
// (picture_font.h).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "model/cell_type.h"
#include "model/virtual_map.h"

namespace korvane_tool {

struct LegendEntry {
  LegendEntry(engine::Color32 color_, std::string name_,
              std::optional<DungeonGenerator::CellType> piece_ = std::nullopt)
      : color(color_), name(std::move(name_)), piece(piece_) {}
  engine::Color32 color;
  std::string name;
  // A piece kind is shown as the piece picture draws it; otherwise the swatch is the colour.
  std::optional<DungeonGenerator::CellType> piece;
};

// The colours of the virtual storey picture (storey_picture.h).
std::vector<LegendEntry> StoreyLegend();
// The piece kinds that occur in the interpreted storeys, in kind order (piece_picture.h), then
// the entrance and exit rings.
std::vector<LegendEntry> PieceLegend(
    const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

// picture with the strip added below; the strip is at least as wide as it needs.
engine::Image WithLegendStrip(const engine::Image& picture, const std::vector<LegendEntry>& entries);

}  // namespace korvane_tool
