#pragma once

// Runs one whole generation with the real driver on a headless scene: the virtual map generator
// of the settings file, the interpreter and the physical map attached from their sections, and
// the built-in assets. The storeys it returns are the ones the interpreter rewrote.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/korvane/build_outcome.h"
#include "apps/korvane/built_map.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"
#include "physical/physical_map.h"

namespace korvane_tool {

// The driver stopped before building (a stage component is missing): the reason is in the log.
class GenerationStopped : public std::runtime_error {
 public:
  explicit GenerationStopped(std::vector<engine::LogEntry> log)
      : std::runtime_error("the generation driver stopped before building"), log_(std::move(log)) {}
  const std::vector<engine::LogEntry>& Log() const { return log_; }

 private:
  std::vector<engine::LogEntry> log_;
};

struct DriverGenerationResult {
  // The seed, the log and the storeys as the interpreter left them.
  VirtualGenerationResult generation;
  // What the build placed (nothing counted when no map was built).
  BuildOutcome build;
};

// Called with the built map while its scene and its pieces still exist (they are gone once the
// run returns), and with the run's seed, log and storeys, complete by then.
using BuiltMapVisitor = std::function<void(const BuiltMap&, const VirtualGenerationResult& generation)>;

// How the pieces of the run are built: as records only (what the tool writes), or also as scene
// objects (for a writer that reads the scene), in which case BuiltMap::pieces is empty.
enum class PieceOutput { Records, SceneObjects };

// Told as the build goes on: the storey it builds (0 first) of the given count and how far that
// storey is, 0 to 1 (by the cell of the piece last placed: the build walks the cells column by
// column); at each new storey and every 256 pieces; records only.
using BuildingStoreyReport =
    std::function<void(std::int32_t storey, std::int32_t storeys, double placedOfStorey)>;

// SettingsError for a section the tool cannot attach; DungeonGenerator::GenerationError from
// the stages propagates, with the lines logged so far in failureLog (when given). whileBuilt
// (when given) sees the built map; a generation that built no map does not call it. A pair of
// interpreter and renderer that does not fit (library/settings/stage_pairings.h) is warned about in
// the run's log before the generation starts.
DriverGenerationResult RunDriverGeneration(
    ToolSettings& settings, std::vector<engine::LogEntry>* failureLog = nullptr,
    const BuiltMapVisitor& whileBuilt = {}, PieceOutput pieceOutput = PieceOutput::Records,
    const BuildingStoreyReport& buildingStorey = {},
    const DungeonGenerator::GenerationProgressObserver& generationProgress = {});

// The physical stage alone of a generation whose storeys were generated and interpreted already
// (interpreted.storeys, in interpreted.context, whose source stands where the interpretation left
// it): the driver builds them as the last step of RunDriverGeneration would. The result's storeys
// are those storeys, its log the lines of the build. Errors as for RunDriverGeneration.
DriverGenerationResult RunDriverBuild(ToolSettings& settings, const VirtualGenerationResult& interpreted,
                                      std::vector<engine::LogEntry>* failureLog = nullptr,
                                      const BuiltMapVisitor& whileBuilt = {},
                                      PieceOutput pieceOutput = PieceOutput::Records,
                                      const BuildingStoreyReport& buildingStorey = {});

}  // namespace korvane_tool
