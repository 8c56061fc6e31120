// korvane: the command-line front of the dungeon generator.

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "apps/korvane/asset_export.h"
#include "apps/korvane/asset_manifest.h"
#include "apps/korvane/batch_command.h"
#include "apps/korvane/built_in_asset_sizes.h"
#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/picture_scale.h"
#include "apps/korvane/range_command.h"
#include "apps/korvane/run_deadline.h"
#include "base/atomic_file_writer.h"
#include "library/settings/seed_value.h"
#if KORVANE_TOOL_HAS_SERVE
#include "apps/korvane/serve_command.h"
#endif
#include "apps/korvane/settings_json_schema.h"
#include "apps/korvane/settings_reference.h"
#include "apps/korvane/settings_schema.h"
#include "apps/version.h"
#include "library/settings/work_limits.h"

namespace {

using namespace korvane_tool;

std::string LimitsText() {
  return "Limits: MapWidth and MapHeight 1 to " + std::to_string(kMaxMapSide) +
         " floor positions, numberOfStoreys 0 to " + std::to_string(kMaxStoreys) + ", at most " +
         std::to_string(kDefaultMaxFloorPositions) +
         " floor positions in all storeys together unless raised with --max-floor-positions; room sizes -" +
         std::to_string(kMaxRoomSide) + " to " + std::to_string(kMaxRoomSide) + ", room counts at most " +
         std::to_string(kMaxRoomsPerStorey) + ", BSP nSplits 0 to " + std::to_string(kMaxBspSplits) +
         "; settings files at most 16 MiB (docs/settings-reference.md lists every field and limit).\n"
         "Exit status: 0 success, 1 an output could not be written, 2 a usage error or the settings file was "
         "refused (the message names the file and the key; nothing is written), 3 the generation failed, "
         "passed --max-seconds or ran out of memory (nothing is written).";
}

// The options every generating command shares.
struct CommonOptions {
  // As given: every 32-bit value, signed or unsigned.
  std::optional<std::int64_t> seed;
  bool quiet = false;
  bool verbose = false;
  double maxSeconds = 0;
  WorkLimits limits;

  void AddTo(CLI::App& command, bool seedOption, const std::string& maxSecondsHelp) {
    if (seedOption) {
      command
          .add_option("--seed", seed,
                      "replace the settings file's seed (and set useSeed): -2147483648 to 4294967295, a "
                      "negative seed meaning the same 32 bits as seed + 4294967296 (the seed printed)")
          ->check(CLI::Range(std::int64_t{kMinSeed}, std::int64_t{kMaxSeed}));
    }
    command.add_flag("--quiet,-q", quiet, "no progress bar and no warnings on standard error");
    command.add_flag("--verbose,-v", verbose, "show the run's information lines on standard error too");
    command.add_option("--max-seconds", maxSeconds, maxSecondsHelp)->check(CLI::NonNegativeNumber);
    command.add_option("--max-floor-positions", limits.maxFloorPositions, kMaxFloorPositionsHelp)
        ->check(CLI::Range(std::int64_t{1}, kMaxFloorPositionsCeiling));
  }
  std::optional<std::int32_t> SeedBits() const {
    if (!seed) return std::nullopt;
    return SeedFromValue(*seed);
  }
  Verbosity Level() const {
    return quiet ? Verbosity::Quiet : verbose ? Verbosity::Verbose : Verbosity::Normal;
  }
};

// --max-asset-mib: the budget for the asset manifest's decoded pictures and meshes.
void AddAssetBudgetOption(CLI::App& command, AssetPathPolicy& policy) {
  command
      .add_option_function<std::uint64_t>(
          "--max-asset-mib", [&policy](std::uint64_t mib) { policy.maxDecodedBytes = mib << 20; },
          "most MiB the asset manifest's pictures and meshes may take once decoded, all together (default " +
              std::to_string(kDefaultMaxDecodedAssetBytes >> 20) + ")")
      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 24));
}

// Two output options that name one file (or both standard output): the second would overwrite
// the first.
bool SameOutput(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a == "-" || b == "-") return false;
  std::error_code ec1, ec2;
  const std::filesystem::path x = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec1), ec1);
  const std::filesystem::path y = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && x == y;
}

// Reduces a message to one line on standard error: trailing newlines go first, then everything
// after the first remaining newline. An empty command yields a pointer to "korvane --help", while
// "batch" yields "korvane batch --help". The returned status is the one for refused settings,
// which callers pass straight on as the exit status.
int UsageError(const std::string& message, const std::string& command) {
  std::string line = message;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  if (const auto at = line.find('\n'); at != std::string::npos) line = line.substr(0, at);
  std::cerr << "korvane: " << line << " (see \"korvane " << (command.empty() ? "" : command + " ")
            << "--help\")\n";
  return kExitBadSettings;
}

int Run(int argc, char** argv) {
  CLI::App app{
      "korvane - procedural dungeon generator: builds reproducible dungeons from settings and a seed"};
  app.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
  app.require_subcommand(0, 1);
  app.footer(LimitsText());

  GenerateOptions options;
  CommonOptions generateCommon;
  std::string settingsFile, out, png, dump;
  CLI::App* generate =
      app.add_subcommand("generate",
                         "Generate the dungeon of a settings file (JSON; - reads standard input). Without an "
                         "output option, prints "
                         "one summary line per storey: size, floors, rooms, start, end, seed.");
  generate->add_option("SETTINGS", settingsFile, "the settings file (JSON), - for standard input")
      ->required();
  CLI::Option* dumpOption =
      generate
          ->add_option(
              "--dump", dump,
              "write the JSON dump of a stage: virtual (the storeys as generated) or interpreted (the "
              "storeys as the interpreter rewrote them) or built (those storeys with every built object "
              "and the markers)")
          ->check(CLI::IsMember({"virtual", "interpreted", "built"}));
  CLI::Option* asciiOption = generate->add_flag(
      "--ascii", options.ascii,
      "write the text picture of every storey, north up, entrance S, exit E, with a legend");
  dumpOption->excludes(asciiOption);
  generate->add_option("--out", out, "write the dump, text or summary to FILE (- for standard output)");
  CLI::Option* pngOption = generate->add_option(
      "--png", png,
      "write a top-down picture of every storey, side by side, north up, to FILE (PNG; - for "
      "standard output); with --dump interpreted or built the storeys' pieces; with --dump built "
      "of a flat map every built tile with its own sprite or texture");
  generate->add_flag("--legend", options.legend,
                     "add a strip below the PNG that names its colours and shapes (refused for the built "
                     "picture of a flat map, which shows the tiles' own sprites)");
  generate
      ->add_option("--scale", options.scale,
                   "pixels per grid cell of the PNG (per tile of a built flat map), 1 to " +
                       std::to_string(kLargestScale) + "; default: a storey about 1000 pixels wide")
      ->check(CLI::Range(1, kLargestScale))
      ->needs(pngOption);
  generate->add_flag("--allow-absolute-asset-paths", options.assetPaths.allowAbsolutePaths,
                     "let the settings file and its asset manifest name files by absolute path");
  AddAssetBudgetOption(*generate, options.assetPaths);
  generateCommon.AddTo(*generate, true,
                       "stop a generation that runs longer than N seconds (exit 3); default off");
  generate->footer(LimitsText());

  ExportOptions exportOptions;
  CommonOptions exportCommon;
  std::string exportSettings, gltf;
  CLI::App* exportCommand = app.add_subcommand("export",
                                               "Generate the dungeon of a settings file like generate --dump "
                                               "built and write the built scene as binary "
                                               "glTF.");
  exportCommand->add_option("SETTINGS", exportSettings, "the settings file (JSON), - for standard input")
      ->required();
  exportCommand->add_option("--gltf", gltf, "the binary glTF file to write (.glb; - for standard output)")
      ->required();
  exportCommand->add_flag(
      "--gpu-instancing", exportOptions.gpuInstancing,
      "write the compact form: one node per distinct drawn part whose EXT_mesh_gpu_instancing "
      "instances are its pieces (TRANSLATION, ROTATION, SCALE when needed, and _CELLTYPE, _ORIENTATION, "
      "_STOREY, _GRID; the node's extras name the cell types and orientations); default: one node per "
      "piece with its data in the node's extras");
  exportCommand->add_flag("--allow-absolute-asset-paths", exportOptions.assetPaths.allowAbsolutePaths,
                          "let the settings file and its asset manifest name files by absolute path");
  AddAssetBudgetOption(*exportCommand, exportOptions.assetPaths);
  exportCommon.AddTo(*exportCommand, true,
                     "stop a generation that runs longer than N seconds (exit 3); default off");
  exportCommand->footer(LimitsText());

  BatchOptions batchOptions;
  CommonOptions batchCommon;
  batchCommon.maxSeconds = kDefaultBatchSecondsPerSeed;
  std::string batchSettings, seeds, batchOut, batchDump, batchFormat = "jsonl", batchMetrics, batchWhere;
  std::vector<std::string> batchSweeps;
  CLI::App* batch = app.add_subcommand("batch",
                                       "Generate one dungeon per seed of FROM..TO in parallel worker "
                                       "processes and print one JSON line per seed in "
                                       "seed order: seed, storeys, floors, rooms, longestWalk, deadEnds (and "
                                       "seconds with --times), or error.");
  batch->add_option("SETTINGS", batchSettings, "the settings file (JSON), - for standard input")->required();
  batch->add_option("--seeds", seeds, "the seeds, FROM..TO (both included)")->required();
  batch->add_option("--jobs,-j", batchOptions.jobs, "worker processes at a time (default 1)")
      ->check(CLI::Range(1, 256));
  batch->add_option("--out", batchOut,
                    "write the chosen files of each seed into DIR: seed-N.json, seed-N.png");
  batch->add_option("--dump", batchDump, "write each seed's dump of this stage (needs --out)")
      ->check(CLI::IsMember({"virtual", "interpreted", "built"}));
  batch->add_flag("--png", batchOptions.png, "write each seed's picture (needs --out)");
  batch->add_flag("--legend", batchOptions.legend, "add the legend strip to the pictures");
  batch
      ->add_option("--format", batchFormat,
                   "jsonl (one JSON object per line, the default) or csv (a header, then one row per seed)")
      ->check(CLI::IsMember({"jsonl", "csv"}));
  batch->add_option("--metrics", batchMetrics,
                    "the metrics to print, comma-separated, or all (docs/metrics.md); default "
                    "storeys,floors,rooms,longestWalk,deadEnds");
  batch->add_option("--where", batchWhere,
                    "print only the seeds whose metrics pass EXPR, such as 'rooms>=5 and linearity<0.4' "
                    "(comparisons, and, or, not, parentheses, numbers, metric names and seed)");
  batch
      ->add_option("--sweep", batchSweeps,
                   "KEY=A..B[:STEP]: run the seeds for every value of the dotted settings key (repeatable: "
                   "their cartesian product); each line names its values")
      ->allow_extra_args(false)
      ->take_all();
  batch->add_option("--scale", batchOptions.scale, "pixels per grid cell of the pictures, as for generate")
      ->check(CLI::Range(1, kLargestScale));
  batch->add_flag("--times", batchOptions.times,
                  "add each seed's wall time in seconds to its line (lines then differ between runs)");
  batchCommon.AddTo(
      *batch, false,
      "stop a seed that runs longer than N seconds (its line reports it; 0 is no limit); default " +
          std::to_string(static_cast<int>(kDefaultBatchSecondsPerSeed)));
  batch->footer(LimitsText());

  RangeOptions rangeOptions;
  std::string rangeCsv, rangePng;
  CLI::App* range = app.add_subcommand(
      "range",
      "Draw the expressive range of a batch: a heat map of how many seeds fall in each bin of two metrics, "
      "from the CSV of korvane batch --format csv (docs/metrics.md).");
  range->add_option("CSV", rangeCsv, "the batch's CSV file")->required();
  range->add_option("--x", rangeOptions.x, "the metric (column) along the horizontal axis")->required();
  range->add_option("--y", rangeOptions.y, "the metric (column) along the vertical axis")->required();
  range->add_option("--png", rangePng, "the picture to write")->required();
  range->add_option("--bins", rangeOptions.bins, "bins per axis (default 20)")->check(CLI::Range(1, 200));

  std::string assetsDir;
  CLI::App* assets = app.add_subcommand("assets", "The built-in assets as files to start one's own from.");
  assets->require_subcommand(1);
  CLI::App* assetsExport = assets->add_subcommand(
      "export",
      "Write every built-in template as .glb and every built-in texture and sprite as PNG into DIR, with "
      "an asset manifest (assets.json) that loads them and one settings file per renderer that builds "
      "with them (docs/assets.md).");
  assetsExport->add_option("DIR", assetsDir, "the folder to write into (made when missing)")->required();
  CLI::App* assetsSizes = assets->add_subcommand(
      "sizes",
      "Print the measured sizes of the built-in templates and pictures (the table of docs/assets.md).");

  std::string referenceOut;
  CLI::App* reference = app.add_subcommand(
      "reference",
      "Print the settings reference (docs/settings-reference.md): every field of every component.");
  reference->add_option("--out", referenceOut, "write it to FILE instead");
  bool schemaJson = false;
  bool schemaJsonSchema = false;
  CLI::App* schema = app.add_subcommand(
      "schema",
      "Print the field table of every settings component as JSON (for tools and pages), or with "
      "--json-schema the settings file's JSON Schema (docs/settings.schema.json).");
  schema->add_flag("--json", schemaJson, "the field table as JSON (the default)");
  schema->add_flag("--json-schema", schemaJsonSchema,
                   "a JSON Schema (draft 2020-12) of the settings file, for editors and validators");
#if KORVANE_TOOL_HAS_SERVE
  ServeOptions serveOptions;
  CLI::App* serveCommand = AddServeCommand(app, serveOptions);
#else
  // A build without the workbench (a cross build has no cpp-httplib for its target): "serve" is
  // then an unknown command like any other.
  CLI::App* serveCommand = nullptr;
#endif

  if (argc <= 1) {
    std::cerr << app.help();
    return kExitBadSettings;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    std::string command;
    for (CLI::App* sub : {generate, exportCommand, batch, range, reference, schema, serveCommand, assets})
      if (sub && sub->parsed()) command = sub->get_name();
    return UsageError(e.what(), command);
  }
  if (app.get_subcommands().empty()) {
    std::cerr << app.help();
    return kExitBadSettings;
  }
#if KORVANE_TOOL_HAS_SERVE
  if (serveCommand->parsed()) return RunServeCommand(serveOptions, std::cout, std::cerr);
#endif

  if (assetsSizes->parsed()) {
    std::cout << BuiltInAssetSizesText();
    return kExitSuccess;
  }
  if (assetsExport->parsed()) {
    try {
      const AssetExportReport report = ExportBuiltInAssets(assetsDir);
      std::cout << "wrote " << report.templates << " templates, " << report.textures << " textures and "
                << report.sprites << " sprites to " << assetsDir
                << ", with assets.json and the settings files";
      for (const std::string& file : report.settingsFiles) std::cout << " " << file;
      std::cout << "\n";
      for (const std::string& left : report.notInManifest)
        std::cout << "not in assets.json: " << left << "\n";
    } catch (const base::OutputFileError& e) {
      std::cerr << "korvane: " << e.what() << "\n";
      return kExitOutputFailed;
    }
    return kExitSuccess;
  }
  if (reference->parsed()) {
    try {
      if (referenceOut.empty())
        std::cout << SettingsReferenceText();
      else
        base::WriteFileAtomically(referenceOut, SettingsReferenceText());
    } catch (const base::OutputFileError& e) {
      std::cerr << "korvane: " << e.what() << "\n";
      return kExitOutputFailed;
    }
    return kExitSuccess;
  }
  if (schema->parsed()) {
    if (schemaJson && schemaJsonSchema)
      return UsageError("--json and --json-schema exclude each other", "schema");
    std::cout << (schemaJsonSchema ? SettingsJsonSchemaText() : SettingsSchemaJson());
    return kExitSuccess;
  }
  if (range->parsed()) {
    rangeOptions.csv = rangeCsv;
    rangeOptions.png = rangePng;
    return RunRangeCommand(rangeOptions, std::cout, std::cerr);
  }
  if (batch->parsed()) {
    std::string problem;
    const auto range = ParseSeedRange(seeds, problem);
    if (!range) return UsageError(problem, "batch");
    if ((!batchDump.empty() || batchOptions.png) && batchOut.empty())
      return UsageError("--dump and --png need --out DIR", "batch");
    if (!batchMetrics.empty()) {
      const auto metrics = ParseMetricList(batchMetrics, problem);
      if (!metrics) return UsageError(problem, "batch");
      batchOptions.metrics = *metrics;
    }
    if (!batchWhere.empty()) {
      batchOptions.where = MetricFilter::Parse(batchWhere, FilterNames(), problem);
      if (!batchOptions.where) return UsageError(problem, "batch");
    }
    if (!batchSweeps.empty()) {
      auto axes = ParseSweeps(batchSweeps, problem);
      if (!axes) return UsageError(problem, "batch");
      batchOptions.sweeps = std::move(*axes);
    }
    batchOptions.format = batchFormat == "csv" ? BatchFormat::Csv : BatchFormat::Jsonl;
    batchOptions.settingsFile = batchSettings;
    batchOptions.from = range->first;
    batchOptions.to = range->second;
    if (!batchOut.empty()) batchOptions.outDir = batchOut;
    if (!batchDump.empty()) batchOptions.dump = batchDump;
    batchOptions.maxSeconds = batchCommon.maxSeconds;
    batchOptions.limits = batchCommon.limits;
    batchOptions.verbosity = batchCommon.Level();
    batchOptions.progress = true;
    return RunBatchCommand(batchOptions, std::cout, std::cerr);
  }
  CommonOptions& common = exportCommand->parsed() ? exportCommon : generateCommon;
  std::optional<RunDeadline> deadline;
  if (common.maxSeconds > 0) deadline.emplace(common.maxSeconds);
  if (exportCommand->parsed()) {
    exportOptions.settingsFile = exportSettings;
    exportOptions.gltf = gltf;
    exportOptions.seed = common.SeedBits();
    exportOptions.limits = common.limits;
    exportOptions.verbosity = common.Level();
    exportOptions.progress = true;
    return RunExportCommand(exportOptions, std::cerr);
  }
  if (!out.empty() && !png.empty() && SameOutput(out, png))
    return UsageError("--out and --png name the same file \"" + out + "\"; give each output its own",
                      "generate");
  options.settingsFile = settingsFile;
  if (!dump.empty()) options.dump = dump;
  if (!out.empty()) options.out = out;
  if (!png.empty()) options.png = png;
  options.seed = common.SeedBits();
  options.limits = common.limits;
  options.verbosity = common.Level();
  options.progress = true;
  return RunGenerateCommand(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG ("File too large") and is reported like
  // any failed write, instead of the signal ending the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "korvane: ran out of memory\n";
    return kExitGenerationFailed;
  }
}
