#include "apps/korvane/ascii_text.h"

#include "engine/log.h"

namespace korvane_tool {

std::string AsciiText(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  std::string text;
  for (const auto& map : storeys) {
    // Print() writes to the engine log; catch its lines instead of re-deriving the format.
    engine::LogCapture capture;
    map->Print();
    for (const engine::LogEntry& entry : capture.Entries()) {
      text += entry.text;
      if (entry.text.empty() || entry.text.back() != '\n') text += '\n';
    }
  }
  return text;
}

}  // namespace korvane_tool
