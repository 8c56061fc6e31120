#pragma once

// The legend strip of the PNG picture (--legend): one swatch per colour the picture uses, each
// with its name, in rows below the picture. The names are drawn with a small built-in pixel font
// (capital letters, digits and a few signs), so the picture needs no font files.

#include <string>
#include <vector>

#include "engine/image.h"
#include "model/virtual_map.h"

namespace korvane_tool {

struct LegendEntry {
  engine::Color32 color;
  std::string name;
};

// The colours of the virtual storey picture (storey_picture.h).
std::vector<LegendEntry> StoreyLegend();
// The piece kinds that occur in the interpreted storeys, in kind order (piece_picture.h).
std::vector<LegendEntry> PieceLegend(
    const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

// picture with the strip added below; the strip is at least as wide as it needs.
engine::Image WithLegendStrip(const engine::Image& picture, const std::vector<LegendEntry>& entries);

}  // namespace korvane_tool
