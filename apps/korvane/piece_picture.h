#pragma once

// A top-down picture of interpreted (and built) storeys, drawn as a plan: floors filled, walls as
// lines on the cell edges they stand on, doors as gaps with the door leaf across, columns as
// squares, ladders as rails and rungs, stairs as steps rising east. Every piece kind keeps its
// own colour, so that shaped floors, wall junctions and perimeter pieces can be told apart. The
// storeys are laid out like the virtual picture (storey_layout.h): side by side, north up; at
// fewer than 5 pixels per cell the cells are only coloured.

#include <memory>
#include <vector>

#include "engine/image.h"
#include "model/cell_type.h"
#include "model/virtual_map.h"

namespace korvane_tool {

// The colour of one piece kind; every kind has its own. Kinds of one family share a hue
// (floors light, walls blue, room pieces warm, columns dark, doors orange) so the picture reads.
engine::Color32 PieceColor(DungeonGenerator::CellType type);

// The piece a grid cell shows: a ladder or stairway over anything else, else its first built
// instance (a ceiling when the floor under it was left out), else the background.
engine::Color32 PieceCellColor(const DungeonGenerator::VirtualMap& map, DungeonGenerator::CellLocation l);

enum class PieceShape { Nothing, Floor, Wall, Column, Door, Ladder, Stairs, Fill };
PieceShape PieceShapeOf(DungeonGenerator::CellType type);

engine::Image RenderPieceStoreys(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys,
                                 int pixelsPerCell);

// The legend's sample of a piece kind: its shape on a floor, in a square of size pixels.
void PaintPieceSwatch(engine::Image& image, int left, int top, int size, DungeonGenerator::CellType type);

}  // namespace korvane_tool
