// Stripping the pieces of one selection category from a cell.

#include "model/selection_manager.h"
#include "model/virtual_cell.h"

namespace DungeonGenerator {

void VirtualCell::RemoveCellInstancesOfTypesInSelection(SelectionObjectType sop) {
  for (CellType type : SelectionManager::GetCellTypes(sop)) {
    for (std::size_t k = 0; k < pieces_->PieceCount(index_);) {
      if (pieces_->PieceType(index_, k) == type)
        pieces_->RemovePiece(index_, k);
      else
        ++k;
    }
  }
}

}  // namespace DungeonGenerator
