#include "apps/korvane/build_outcome.h"

#include "library/settings/stage_pairings.h"
#include "model/cell_type.h"

namespace korvane_tool {

std::size_t PiecesToBuild(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  using DungeonGenerator::CellType;
  std::size_t count = 0;
  for (const auto& storey : storeys) {
    if (!storey) continue;
    for (std::int32_t x = 0; x < storey->width; ++x) {
      for (std::int32_t y = 0; y < storey->height; ++y) {
        const auto cell = storey->GetCell(x, y);
        if (cell == nullptr) continue;
        for (const auto& instance : cell->instances)
          if (instance->type != CellType::EmptyPassage && instance->type != CellType::None) ++count;
      }
    }
  }
  return count;
}

void RequireSomethingBuilt(const BuildOutcome& outcome, const std::vector<engine::LogEntry>& log) {
  if (outcome.PlacedNothing()) throw NothingBuiltError(outcome, log);
}

bool BuildOutcome::KindsFit() const {
  const StagePairing* pairing = FindStagePairing(interpreter, renderer);
  return pairing != nullptr && pairing->fit == PairingFit::Fits;
}

std::string NothingBuiltMessage(const BuildOutcome& outcome, std::string_view consequence) {
  std::string text = "the build placed no piece: the " + outcome.interpreter + " interpreter handed " +
                     std::to_string(outcome.piecesToBuild) + " pieces to the " + outcome.renderer +
                     " renderer, which had a template for none of them" + std::string(consequence) + ". ";
  if (!outcome.KindsFit()) {
    text += "The two do not fit: " + outcome.renderer + " fits " + InterpretersFitting(outcome.renderer) +
            "; " + outcome.interpreter + " fits " + RenderersFitting(outcome.interpreter);
  } else {
    text +=
        "Fill the settings lists that the warnings name, or choose a renderer whose defaults build "
        "these pieces";
  }
  return text + " (docs/settings-reference.md, \"Interpreters and renderers\").";
}

}  // namespace korvane_tool
