#pragma once

// What a build made of the pieces it was handed: the interpreter hands every piece of its storeys
// (all but empty passages and None) to the renderer, which places those it has a template for. A
// build that places none of them on storeys that have some leaves an empty dungeon: the glTF
// export refuses to write it, and so does the built dump when the two kinds do not fit
// (NothingBuiltError, exit 3), with a message that names both kinds and what fits. A built dump of
// a pair that fits is still written (a tiny map of room floors that the section renderers have no
// default for builds nothing, and its dump records that), with the same message as a warning.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "model/virtual_map.h"

namespace korvane_tool {

struct BuildOutcome {
  // The stage kinds ("Section", "Meshes3D"); empty when the settings have none.
  std::string interpreter;
  std::string renderer;
  std::size_t piecesToBuild = 0;
  std::size_t piecesPlaced = 0;
  bool PlacedNothing() const { return piecesToBuild > 0 && piecesPlaced == 0; }
  // The two kinds fit (library/settings/stage_pairings.h).
  bool KindsFit() const;
};

// The pieces the interpreted storeys hand to the renderer.
std::size_t PiecesToBuild(const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys);

// Throws NothingBuiltError when the build placed nothing of what it had to build.
void RequireSomethingBuilt(const BuildOutcome& outcome, const std::vector<engine::LogEntry>& log);

// Why a build placed nothing, naming both kinds: the pair's fit, or the lists to fill;
// consequence follows the first clause (what becomes of the output).
std::string NothingBuiltMessage(const BuildOutcome& outcome,
                                std::string_view consequence = ", so nothing is written");

// The build placed no piece though it had pieces to build; log holds the run's lines.
class NothingBuiltError : public std::runtime_error {
 public:
  NothingBuiltError(const BuildOutcome& outcome, std::vector<engine::LogEntry> log)
      : std::runtime_error(NothingBuiltMessage(outcome)), outcome_(outcome), log_(std::move(log)) {}
  const BuildOutcome& Outcome() const { return outcome_; }
  const std::vector<engine::LogEntry>& Log() const { return log_; }

 private:
  BuildOutcome outcome_;
  std::vector<engine::LogEntry> log_;
};

}  // namespace korvane_tool
