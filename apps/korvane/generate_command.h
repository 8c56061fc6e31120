#pragma once

// "korvane generate SETTINGS": reads the settings, runs the generation and writes what the
// options ask for. Nothing is written unless the whole generation succeeded, and all outputs are
// made visible together (atomic_file_writer.h), so a failure never leaves a partial dump or
// picture.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/korvane/built_map.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"
#include "engine/image.h"
#include "engine/log.h"
#include "physical/physical_map.h"

namespace korvane_tool {

inline constexpr int kExitSuccess = 0;
// An output file could not be written.
inline constexpr int kExitOutputFailed = 1;
// The settings file was unreadable or refused, or the command line was wrong.
inline constexpr int kExitBadSettings = 2;
// The generation ended with one of the generator's errors, passed --max-seconds, or the run ran
// out of memory.
inline constexpr int kExitGenerationFailed = 3;

// What the run reports on standard error besides its errors.
enum class Verbosity { Quiet, Normal, Verbose };

struct GenerateOptions {
  std::filesystem::path settingsFile;
  // "virtual": the JSON dump of the storeys as generated; "interpreted": the storeys after the
  // interpreter rewrote them, from a whole run of the driver; "built": those storeys with the
  // built objects and markers.
  std::optional<std::string> dump;
  // The text output (dump, ASCII or summary) goes here instead of to the output stream; "-" is
  // standard output.
  std::optional<std::filesystem::path> out;
  // The picture: virtual storeys, or with an interpreted or built dump their pieces; a built flat
  // map (2D sprites, textured quads, 2D templates) is drawn from its tiles' own pictures.
  std::optional<std::filesystem::path> png;
  // The picture gets a strip below that names its colours.
  bool legend = false;
  // --scale: pixels per grid cell of the PNG (per tile of a built flat map); none: the default.
  std::optional<int> scale;
  // The text picture of every storey, with the entrance and exit marked and a legend.
  bool ascii = false;
  // How the settings' asset manifest and its files are found (apps/korvane/asset_manifest.h):
  // absolute paths only when allowed (--allow-absolute-asset-paths).
  AssetPathPolicy assetPaths;
  // The floor-position cap the settings are held to (--max-floor-positions).
  WorkLimits limits;
  // Replaces the file's seed (and sets useSeed).
  std::optional<std::int32_t> seed;
  // Quiet: no warnings and no progress; Verbose: information lines too.
  Verbosity verbosity = Verbosity::Normal;
  // Shows the progress bar (when standard error is a terminal).
  bool progress = false;
};

// --seed: replaces the file's seed and sets useSeed.
void ApplySeedOverride(ToolSettings& settings, std::optional<std::int32_t> seed);
// The sections the whole driver needs (an interpreted or built dump, an export), in the order the
// driver looks for them: SettingsError naming the first that is missing, instead of the driver
// stopping with a log line in its own words.
void RequireDriverSections(const ToolSettings& settings);
// Attaches the interpreter and physical map sections (when present) to a scratch object, so that
// what only attaching can refuse (an asset that names nothing) is refused in every mode.
void CheckStageSections(const ToolSettings& settings);

// What one generation made, as the writers see it: for a driver run while the built scene still
// exists, so that the built dump and the tile picture are made from it without a copy.
struct GenerationProducts {
  const VirtualGenerationResult& result;
  // The built map of a driver run that built one, else nullptr.
  const BuiltMap* builtMap = nullptr;
};
using ProductsWriter = std::function<void(const GenerationProducts&)>;

class RunProgress;
// Shows "building storey K of N" on the bar as the build reaches each storey.
BuildingStoreyReport BuildingStoreyProgress(RunProgress& progress);
// Why --legend is refused for these options and settings (a built flat map's picture shows the
// tiles' own sprites and textures); nullopt when it is not.
std::optional<std::string> LegendRefusal(const GenerateOptions& options, const ToolSettings& settings);
// Runs the generation the options ask for (the virtual stage, or the whole driver for an
// interpreted or built dump) and hands what it made to write, once. SettingsError and the
// generator's errors propagate, with the lines logged so far in failureLog. A built dump of a
// build that placed nothing is NothingBuiltError when the kinds do not fit; when they fit, it is
// written and emptyBuild (when given) receives the warning to show.
void ProduceGeneration(ToolSettings& settings, const GenerateOptions& options,
                       std::vector<engine::LogEntry>& failureLog, RunProgress* progress,
                       const ProductsWriter& write, std::string* emptyBuild = nullptr);
// Writes every output the options ask for, all or nothing; the text goes to out when there is no
// --out. OutputFileError when one cannot be written.
// Told how far the writing of the text output is, 0 to 1 (an estimate from the dump's size).
using WriteProgress = std::function<void(double done)>;
void WriteProducts(const GenerationProducts& products, const GenerateOptions& options, std::ostream& out,
                   const WriteProgress& progress = {});

// Returns the exit status; messages go to err.
int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane_tool
