#pragma once

// The cell types each selection category covers, built once and shared by every caller.

#include <map>
#include <memory>
#include <vector>

#include "model/cell_type.h"
#include "model/selection_object_type.h"

namespace DungeonGenerator {

class SelectionManager {
 public:
  using SelectionDictionary = std::map<SelectionObjectType, std::vector<CellType>>;

  // The category's cell types, in table order. The same stored array on every call; callers
  // must not change it. A value outside the categories is an OutOfRangeError.
  static const std::vector<CellType>& GetCellTypes(SelectionObjectType selection_type);
  // Builds a new dictionary of every category and stores it. A dictionary it replaces stays
  // alive, so arrays handed out earlier remain valid.
  static const SelectionDictionary& CreateSelectionDictionary();

 private:
  static std::unique_ptr<SelectionDictionary>& selectionDict();
};

}  // namespace DungeonGenerator
