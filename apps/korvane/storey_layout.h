#pragma once

// The layout every storey picture shares: storeys side by side (storey 0 on the left), one grid
// cell apart, north up, each grid cell a square of pixels, inside a frame. The frame carries the
// grid coordinates (every 10 cells, along the top and the left), each storey's number below it,
// and over the map a faint grid line every 10 cells and the entrance and exit, ringed and named.

#include <functional>
#include <memory>
#include <vector>

#include "engine/image.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// The height in pixels of the frame's labels and of the legend's text.
inline constexpr int kLabelPixels = 14;

struct StoreyLayout {
  int pixelsPerCell = 1;
  int margin = 0;  // the frame's width on every side
  int cellsUp = 1;
  std::vector<int> panelLeftCells;  // each storey's left edge, in cells from the map area's left
  int width = 0;
  int height = 0;

  int CellLeft(std::size_t storey, int x) const {
    return margin + (panelLeftCells[storey] + x) * pixelsPerCell;
  }
  // Row 0 of the picture is the top, and North (+y) is up.
  int CellTop(int y) const { return margin + (cellsUp - 1 - y) * pixelsPerCell; }
};

// The frame's width in pixels on every side of every storey picture.
int PictureMargin();

StoreyLayout LayOutStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                           int pixelsPerCell);

// Draws one grid cell of map into the square of size pixels at (left, top).
using StoreyCellPainter = std::function<void(engine::Image& image, const DungeonGenerator::VirtualMap& map,
                                             DungeonGenerator::CellLocation l, int left, int top, int size)>;

// The laid-out storeys, each cell drawn by paint, in their frame.
engine::Image PaintStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                           int pixelsPerCell, const StoreyCellPainter& paint);

// The largest square size (1 to largest) that keeps the laid-out storeys within maxSide pixels.
int LargestSquareWithin(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                        int maxSide, int largest);

}  // namespace korvane_tool
