#include "apps/korvane/generate_command.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "apps/korvane/built_tile_picture.h"
#include "apps/korvane/counting_stream_buffer.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/generation_failure_report.h"
#include "apps/korvane/picture_font.h"
#include "apps/korvane/picture_legend.h"
#include "apps/korvane/picture_scale.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/plain_stage_components.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/progress_bar.h"
#include "apps/korvane/run_deadline.h"
#include "apps/korvane/run_log_report.h"
#include "apps/korvane/run_progress.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/stage_components.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/storey_summary.h"
#include "apps/korvane/virtual_dump.h"
#include "apps/korvane/virtual_generation.h"
#include "base/atomic_file_writer.h"
#include "engine/scene.h"
#include "library/settings/settings_error.h"
#include "library/writers/ascii_text.h"
#include "physical/default_assets.h"

namespace korvane_tool {

void CheckStageSections(const ToolSettings& settings) {
  if (!settings.interpreter && !settings.physicalMap) return;
  DungeonGenerator::RegisterDefaultAssets();
  engine::Scene scratch;
  engine::GameObject& object = scratch.CreateObject("Check");
  if (settings.interpreter) AttachInterpreter(*settings.interpreter, object);
  if (settings.physicalMap) AttachPhysicalMap(*settings.physicalMap, object, settings.file);
}

void RequireDriverSections(const ToolSettings& settings) {
  // Named by the settings file's sections only: the game's components are no word of the tool's.
  const auto require = [&](bool present, const char* section) {
    if (!present) {
      throw SettingsError(settings.file, section,
                          "missing: interpreting and building a dungeon (an interpreted or built dump, an "
                          "export) need the virtualMapGenerator, physicalMap and interpreter sections");
    }
  };
  require(settings.virtualMapGenerator.has_value(), "virtualMapGenerator");
  require(settings.physicalMap.has_value(), "physicalMap");
  require(settings.interpreter.has_value(), "interpreter");
}

BuildingStoreyReport BuildingStoreyProgress(RunProgress& progress) {
  return [&progress](std::int32_t storey, std::int32_t storeys, double placedOfStorey) {
    progress.Building(storey, storeys, placedOfStorey);
  };
}

void ApplySeedOverride(ToolSettings& settings, std::optional<std::int32_t> seed) {
  if (!seed) return;
  settings.generator.seed = *seed;
  settings.generator.useSeed = true;
}

void ProduceGeneration(ToolSettings& settings, const GenerateOptions& options,
                       std::vector<engine::LogEntry>& failureLog, RunProgress* progress,
                       const ProductsWriter& write, std::string* emptyBuild) {
  // The later stages run the whole driver; the virtual stage needs only its own component, but
  // the other sections are checked all the same (a missing asset is refused here too).
  if (options.dump && *options.dump != "virtual") {
    RequireDriverSections(settings);
    bool written = false;
    // The visitor runs once the whole generation has succeeded, while the built scene exists.
    const DriverGenerationResult run = RunDriverGeneration(
        settings, &failureLog,
        [&](const BuiltMap& built, const VirtualGenerationResult& result) {
          if (options.dump == "built" && built.outcome.PlacedNothing()) {
            if (!built.outcome.KindsFit()) throw NothingBuiltError(built.outcome, result.log);
            if (emptyBuild)
              *emptyBuild = NothingBuiltMessage(built.outcome,
                                                "; the built dump is written all the same, without a piece");
          }
          written = true;
          write(GenerationProducts{result, &built});
        },
        PieceOutput::Records, progress ? BuildingStoreyProgress(*progress) : BuildingStoreyReport(),
        progress ? GenerationProgressOf(*progress) : DungeonGenerator::GenerationProgressObserver());
    if (!written) write(GenerationProducts{run.generation, nullptr});
    return;
  }
  CheckStageSections(settings);
  auto context = std::make_shared<DungeonGenerator::GenerationContext>();
  std::optional<GenerationProgressScope> observing;
  if (progress) observing.emplace(*context, *progress);
  const VirtualGenerationResult result = RunVirtualGeneration(settings, &failureLog, context);
  write(GenerationProducts{result, nullptr});
}

namespace {

// The bytes a stage's dump takes per grid cell, about (measured on large maps), to tell how far
// a write is.
double DumpBytesPerCell(const std::optional<std::string>& stage) {
  if (stage == "built") return 220;
  return 28;
}

// The dump, text picture or summary, streamed as it is made.
void WriteText(const GenerationProducts& products, const GenerateOptions& options, std::ostream& text,
               const WriteProgress& progress) {
  const VirtualGenerationResult& result = products.result;
  std::optional<CountingStreamBuffer> counting;
  std::optional<std::ostream> counted;
  if (progress && options.dump) {
    double cells = 0;
    for (const auto& map : result.storeys) cells += static_cast<double>(map->Width()) * map->Height();
    const double expected = std::max(1.0, cells * DumpBytesPerCell(options.dump));
    // Never past 99 % of the bar before the end: the estimate may be short.
    counting.emplace(*text.rdbuf(), [&progress, expected](std::uint64_t bytes) {
      progress(std::min(0.94, static_cast<double>(bytes) / expected));
    });
    counted.emplace(&*counting);
  }
  std::ostream& out = counted ? *counted : text;
  if (options.dump) {
    WriteDump(out, result, *options.dump, *options.dump == "built" ? products.builtMap : nullptr);
  } else if (options.ascii) {
    out << AsciiPicture(result.storeys);
  } else {
    for (const auto& map : result.storeys) out << StoreySummaryLine(*map, result.seed) << "\n";
  }
  if (counted) {
    counted->flush();
    if (!*counted) text.setstate(std::ios::badbit);
  }
}

}  // namespace

void WriteProducts(const GenerationProducts& products, const GenerateOptions& options, std::ostream& out,
                   const WriteProgress& progress) {
  const VirtualGenerationResult& result = products.result;
  const bool driverRun = options.dump && *options.dump != "virtual";
  base::OutputSet outputs;
  if (options.png) {
    // Interpreted storeys hold pieces, drawn as a plan; a built flat map is drawn from its tiles'
    // own pictures.
    const BuiltMap* built = products.builtMap;
    const bool tiles = built && options.dump == "built" && IsFlatTileMap(built->map);
    const auto& panels = tiles ? built->map.virtualMaps : result.storeys;
    int pixels = 0;
    try {
      pixels = tiles && !options.scale ? PixelsPerTileFor(panels) : PixelsPerCellOf(panels, options.scale);
    } catch (const std::invalid_argument& e) {
      throw base::OutputFileError("cannot write " + options.png->string() + ": " + e.what());
    }
    engine::Image picture = tiles       ? RenderBuiltTiles(*built, panels, pixels)
                            : driverRun ? RenderPieceStoreys(result.storeys, pixels)
                                        : RenderStoreys(result.storeys, pixels);
    // A picture drawn from built tiles shows their own sprites and textures: it has no colours to
    // name, and --legend is refused before the run (LegendRefusal).
    if (options.legend && !tiles)
      picture = WithLegendStrip(picture, driverRun ? PieceLegend(result.storeys) : StoreyLegend());
    const std::string bytes = EncodePng(picture);
    if (bytes.empty())
      throw base::OutputFileError("cannot write " + options.png->string() +
                                  ": the picture could not be encoded");
    outputs.Write(*options.png, bytes);
  }
  // The text goes to --out, or to the output stream when there is no other output.
  if (options.out) {
    WriteText(products, options, outputs.Open(*options.out), progress);
    outputs.Commit();
    return;
  }
  outputs.Commit();
  if (options.dump || options.ascii || !options.png) {
    WriteText(products, options, out, progress);
    out.flush();
    if (!out) throw base::OutputFileError("cannot write to standard output");
  }
}

std::optional<std::string> LegendRefusal(const GenerateOptions& options, const ToolSettings& settings) {
  if (!options.png || !options.legend || options.dump != "built" || !settings.physicalMap)
    return std::nullopt;
  const std::string& kind = settings.physicalMap->kind;
  if (kind != "Sprites2D" && kind != "Sprites3D" && kind != "Templates2D") return std::nullopt;
  return "--legend cannot be used with --dump built of a " + kind +
         " map: its picture shows every tile with its own sprite or texture, which have no colours to "
         "name; leave out --legend, or draw the interpreted storeys (--dump interpreted) with it";
}

int RunGenerateCommand(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
  ProgressBar bar(options.progress && options.verbosity != Verbosity::Quiet);
  std::optional<int> status;
  std::vector<engine::LogEntry> log;
  std::string renderer;
  std::string emptyBuild;
  std::optional<RunProgress> progress;
  const std::optional<int> failed = RunReportingFailures(
      [&](std::vector<engine::LogEntry>& failureLog) {
        bar.Set("reading settings", 0.0);
        ToolSettings settings = ReadSettingsFile(options.settingsFile, options.assetPaths, options.limits);
        if (settings.physicalMap) renderer = settings.physicalMap->kind;
        progress.emplace(bar, options.dump && *options.dump != "virtual", settings.generator.numberOfStoreys);
        if (const auto refusal = LegendRefusal(options, settings)) {
          bar.Finish();
          err << "korvane: " << *refusal << "\n";
          status = kExitBadSettings;
          return;
        }
        ApplySeedOverride(settings, options.seed);
        ProduceGeneration(
            settings, options, failureLog, &*progress,
            [&](const GenerationProducts& products) {
              log = products.result.log;
              if (!RunDeadline::Hold()) {
                status = kExitGenerationFailed;
                return;
              }
              progress->Writing();
              try {
                WriteProducts(products, options, out, [&](double done) { progress->Writing(done); });
                progress->Done();
                status = kExitSuccess;
              } catch (const base::OutputFileError& e) {
                bar.Finish();
                err << "korvane: " << e.what() << "\n";
                status = kExitOutputFailed;
              }
            },
            &emptyBuild);
      },
      err);
  if (failed) return *failed;
  bar.Finish();
  ReportRunLog(log, options.verbosity, err, renderer);
  if (options.png && status == kExitSuccess && options.verbosity != Verbosity::Quiet &&
      !FontMissing().empty())
    err << "korvane: warning: the picture's labels use the built-in pixel font: " << FontMissing() << "\n";
  // Shown even with --quiet: the dump holds no piece.
  if (!emptyBuild.empty()) err << "korvane: warning: " << emptyBuild << "\n";
  return status.value_or(kExitSuccess);
}

}  // namespace korvane_tool
