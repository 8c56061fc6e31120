// Stripping the pieces of one selection category from a cell.

#include "model/selection_manager.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {

void VirtualCell::RemoveCellInstancesOfTypesInSelection(SelectionObjectType sop) {
  for (CellType type : SelectionManager::GetCellTypes(sop)) {
    // A snapshot, so removing while walking skips nothing.
    const std::vector<CellInstancePtr> snapshot = instances;
    for (const CellInstancePtr& ci : snapshot) {
      if (ci->type == type) RemoveCellInstance(ci);
    }
  }
}

}  // namespace DungeonGenerator
