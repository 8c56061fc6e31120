#pragma once

// How a settings editor shows a list field. Generation never reads it.

namespace DungeonGenerator {

struct ListAttribute {
  bool showButtons = true;
  bool showSize = true;
  bool showListLabel = true;
  bool showElementLabels = true;
};

}  // namespace DungeonGenerator
