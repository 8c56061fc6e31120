#include "apps/korvane/generate_command.h"

#include <optional>

#include "apps/korvane/ascii_text.h"
#include "apps/korvane/atomic_file_writer.h"
#include "apps/korvane/built_tile_picture.h"
#include "apps/korvane/compact_json_text.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/picture_legend.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/progress_bar.h"
#include "apps/korvane/run_deadline.h"
#include "apps/korvane/run_log_report.h"
#include "apps/korvane/settings_error.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/stage_components.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/storey_summary.h"
#include "apps/korvane/virtual_dump.h"
#include "apps/korvane/virtual_generation.h"
#include "physical/default_assets.h"

namespace korvane_tool {

void CheckStageSections(const ToolSettings& settings) {
  if (!settings.interpreter && !settings.physicalMap) return;
  DungeonGenerator::RegisterDefaultAssets();
  engine::Scene scratch;
  engine::GameObject& object = scratch.CreateObject("Check");
  if (settings.interpreter) AttachInterpreter(*settings.interpreter, object, settings.file);
  if (settings.physicalMap) AttachPhysicalMap(*settings.physicalMap, object, settings.file);
}

void ApplySeedOverride(ToolSettings& settings, std::optional<std::int32_t> seed) {
  if (!seed) return;
  settings.generator.seed = *seed;
  settings.generator.useSeed = true;
}

GenerationProducts ProduceGeneration(ToolSettings& settings, const GenerateOptions& options,
                                     std::vector<engine::LogEntry>& failureLog, ProgressBar* progress) {
  GenerationProducts products;
  const bool driverRun = options.dump && *options.dump != "virtual";
  // The later stages run the whole driver; the virtual stage needs only its own component, but
  // the other sections are checked all the same (a missing asset is refused here too).
  if (driverRun) {
    if (progress) progress->Set("generating, interpreting and building", 0.1);
    BuiltMapVisitor drawTiles;
    if (options.png && *options.dump == "built") {
      drawTiles = [&](DungeonGenerator::PhysicalMap& map) {
        if (!IsFlatTileMap(map)) return;
        const auto& storeys = map.virtualMaps;
        products.tilePicture = RenderBuiltTiles(map, storeys, PixelsPerTileFor(storeys));
      };
    }
    DriverGenerationResult run = RunDriverGeneration(settings, &failureLog, drawTiles);
    products.result = std::move(run.generation);
    products.built = std::move(run.built);
  } else {
    CheckStageSections(settings);
    if (progress) progress->Set("generating storeys", 0.1);
    products.result = RunVirtualGeneration(settings, &failureLog);
  }
  return products;
}

void WriteProducts(const GenerationProducts& products, const GenerateOptions& options, std::ostream& out) {
  const VirtualGenerationResult& result = products.result;
  const bool driverRun = options.dump && *options.dump != "virtual";
  OutputSet outputs;
  if (options.png) {
    // Interpreted storeys hold pieces, which have a colour per kind.
    const int pixels = PixelsPerCellFor(result.storeys);
    engine::Image picture = products.tilePicture ? *products.tilePicture
                            : driverRun          ? RenderPieceStoreys(result.storeys, pixels)
                                                 : RenderStoreys(result.storeys, pixels);
    if (options.legend)
      picture = WithLegendStrip(picture, driverRun ? PieceLegend(result.storeys) : StoreyLegend());
    const std::string bytes = EncodePng(picture);
    if (bytes.empty())
      throw OutputFileError("cannot write " + options.png->string() + ": the picture could not be encoded");
    outputs.Write(*options.png, bytes);
  }
  // The text goes to --out, or to the output stream when there is no other output.
  std::ostream* text = nullptr;
  std::ostringstream standard;
  if (options.out)
    text = &outputs.Open(*options.out);
  else if (options.dump || options.ascii || !options.png)
    text = &standard;
  if (text) {
    if (options.dump) {
      nlohmann::ordered_json dump = VirtualDumpJson(result);
      dump["stage"] = *options.dump;
      if (*options.dump == "built")
        for (auto& [key, value] : products.built.items()) dump[key] = value;
      *text << CompactJsonText(dump);
    } else if (options.ascii) {
      *text << AsciiPicture(result.storeys);
    } else {
      for (const auto& map : result.storeys) *text << StoreySummaryLine(*map, result.seed) << "\n";
    }
  }
  outputs.Commit();
  if (!standard.str().empty()) {
    out << standard.str();
    out.flush();
    if (!out) throw OutputFileError("cannot write to standard output");
  }
}

int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
  ProgressBar progress(options.progress && options.verbosity != Verbosity::Quiet);
  GenerationProducts products;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        progress.Set("reading settings", 0.0);
        ToolSettings settings = ReadSettingsFile(options.settingsFile);
        ApplySeedOverride(settings, options.seed);
        products = ProduceGeneration(settings, options, failureLog, &progress);
      },
      err);
  if (failed) return *failed;
  if (!RunDeadline::Hold()) return kExitGenerationFailed;
  progress.Set("writing", 0.9);
  int status = kExitSuccess;
  try {
    WriteProducts(products, options, out);
  } catch (const OutputFileError& e) {
    progress.Finish();
    err << "korvane: " << e.what() << "\n";
    status = kExitOutputFailed;
  }
  progress.Finish();
  ReportRunLog(products.result.log, options.verbosity, err);
  return status;
}

}  // namespace korvane_tool
