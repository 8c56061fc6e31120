#include "apps/korvane/generate_command.h"

#include <optional>

#include "apps/korvane/ascii_text.h"
#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/built_tile_picture.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/settings_error.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/storey_summary.h"
#include "apps/korvane/virtual_dump.h"
#include "apps/korvane/virtual_generation.h"

namespace korvane_tool {
namespace {

// The dump, text picture or summary, streamed as it is made.
void WriteText(const GenerateOptions& options, const VirtualGenerationResult& result,
               DungeonGenerator::PhysicalMap* builtMap, std::ostream& out) {
  if (options.dump) {
    WriteDump(out, result, *options.dump, *options.dump == "built" ? builtMap : nullptr);
  } else if (options.ascii) {
    out << AsciiText(result.storeys);
  } else if (!options.png) {
    for (const auto& map : result.storeys) out << StoreySummaryLine(*map, result.seed) << "\n";
  }
}

// Writes the picture, then the text. A built map is given while its scene still exists: a built
// flat map's picture is drawn from its tiles and the built dump lists its objects. The text file
// is written to a temporary file and renamed, so a failure leaves no partial file.
int WriteOutputs(const GenerateOptions& options, const VirtualGenerationResult& result,
                 DungeonGenerator::PhysicalMap* builtMap, std::ostream& out, std::ostream& err) {
  try {
    if (options.png) {
      // Interpreted storeys hold pieces, which have a colour per kind.
      const int pixels = PixelsPerCellFor(result.storeys);
      const bool pieces = options.dump && *options.dump != "virtual";
      if (builtMap && options.dump == "built" && IsFlatTileMap(*builtMap))
        WritePng(*options.png,
                 RenderBuiltTiles(*builtMap, builtMap->virtualMaps, PixelsPerTileFor(builtMap->virtualMaps)));
      else
        WritePng(*options.png,
                 pieces ? RenderPieceStoreys(result.storeys, pixels) : RenderStoreys(result.storeys, pixels));
    }
    if (options.out) {
      WriteFileAtomically(*options.out,
                          [&](std::ostream& file) { WriteText(options, result, builtMap, file); });
    } else {
      WriteText(options, result, builtMap, out);
      out.flush();
      if (!out) throw OutputFileError("cannot write to standard output");
    }
  } catch (const OutputFileError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  return kExitSuccess;
}

}  // namespace

int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<int> written;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        ToolSettings settings = ReadSettingsFile(options.settingsFile, {options.allowAbsoluteAssetPaths});
        // The later stages run the whole driver; the virtual stage needs only its own component.
        if (options.dump && *options.dump != "virtual") {
          // Nothing is written unless the whole generation succeeded; the visitor runs after it.
          const DriverGenerationResult run =
              RunDriverGeneration(settings, &failureLog,
                                  [&](DungeonGenerator::PhysicalMap& map, const VirtualGenerationResult& r) {
                                    written = WriteOutputs(options, r, &map, out, err);
                                  });
          if (!written) written = WriteOutputs(options, run.generation, nullptr, out, err);
        } else {
          written = WriteOutputs(options, RunVirtualGeneration(settings, &failureLog), nullptr, out, err);
        }
      },
      err);
  if (failed) return *failed;
  return written.value_or(kExitSuccess);
}

}  // namespace korvane_tool
