#include "apps/korvane/generate_command.h"

#include <optional>

#include "apps/korvane/ascii_text.h"
#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/built_tile_picture.h"
#include "apps/korvane/compact_json_text.h"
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

int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
  VirtualGenerationResult result;
  nlohmann::ordered_json built;
  // The picture of a built flat map is drawn from its tiles while their scene still exists.
  std::optional<engine::Image> tilePicture;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        ToolSettings settings = ReadSettingsFile(options.settingsFile);
        // The later stages run the whole driver; the virtual stage needs only its own component.
        if (options.dump && *options.dump != "virtual") {
          BuiltMapVisitor drawTiles;
          if (options.png && *options.dump == "built") {
            drawTiles = [&](DungeonGenerator::PhysicalMap& map) {
              if (!IsFlatTileMap(map)) return;
              const auto& storeys = map.virtualMaps;
              tilePicture = RenderBuiltTiles(map, storeys, PixelsPerTileFor(storeys));
            };
          }
          DriverGenerationResult run = RunDriverGeneration(settings, &failureLog, drawTiles);
          result = std::move(run.generation);
          built = std::move(run.built);
        } else {
          result = RunVirtualGeneration(settings, &failureLog);
        }
      },
      err);
  if (failed) return *failed;

  // Every output is made in memory first, so a failure while making one writes none.
  std::string text;
  if (options.dump) {
    nlohmann::ordered_json dump = VirtualDumpJson(result);
    dump["stage"] = *options.dump;
    if (*options.dump == "built")
      for (auto& [key, value] : built.items()) dump[key] = value;
    text = CompactJsonText(dump);
  } else if (options.ascii) {
    text = AsciiText(result.storeys);
  } else if (!options.png) {
    for (const auto& map : result.storeys) text += StoreySummaryLine(*map, result.seed) + "\n";
  }
  try {
    if (options.png) {
      // Interpreted storeys hold pieces, which have a colour per kind.
      const int pixels = PixelsPerCellFor(result.storeys);
      const bool pieces = options.dump && *options.dump != "virtual";
      if (tilePicture)
        WritePng(*options.png, *tilePicture);
      else
        WritePng(*options.png,
                 pieces ? RenderPieceStoreys(result.storeys, pixels) : RenderStoreys(result.storeys, pixels));
    }
    if (options.out) {
      WriteFileAtomically(*options.out, text);
    } else {
      out << text;
      out.flush();
      if (!out) throw OutputFileError("cannot write to standard output");
    }
  } catch (const OutputFileError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  return kExitSuccess;
}

}  // namespace korvane_tool
