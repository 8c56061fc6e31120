#include "apps/korvane/serve_worker.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "apps/korvane/asset_thumbnail.h"
#include "apps/korvane/base64_text.h"
#include "apps/korvane/built_tile_picture.h"
#include "apps/korvane/driver_generation.h"
#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/serve_worker_protocol.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/storey_layout.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/storey_summary.h"
#include "apps/korvane/virtual_generation.h"
#include "base/atomic_file_writer.h"
#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "library/batch/metrics_json.h"
#include "library/settings/settings_error.h"
#include "library/storey_metrics.h"
#include "model/errors.h"
#include "physical/default_assets.h"

namespace korvane_tool {
namespace {

using nlohmann::ordered_json;
using Storeys = std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>;

// Each entry becomes a pair of level name and text, in the order logged.
ordered_json LogJson(const std::vector<engine::LogEntry>& log) {
  ordered_json lines = ordered_json::array();
  for (const engine::LogEntry& entry : log)
    lines.push_back(ordered_json::array({std::string(engine::LogLevelName(entry.level)), entry.text}));
  return lines;
}

void WriteError(std::ostream& out, const std::string& message, const std::string& key,
                const std::vector<engine::LogEntry>& log) {
  const ordered_json error{{"message", message}, {"key", key}, {"log", LogJson(log)}};
  // The tool's messages quote the settings' text, which may be any bytes: those that are not
  // UTF-8 are replaced rather than end the answer.
  out << EncodeWorkerPart("error", error.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

// The posted settings with the seed the generation used, so that they make the same dungeon
// again wherever they are read (a drawn seed is kept as the signed value that reproduces it).
std::string PinnedSettings(const std::string& text, std::uint32_t seed) {
  // Runs only after ParseSettings has accepted the same text. A "generator" that is absent or not
  // an object is replaced by an empty one, so that the seed has a place to go.
  ordered_json root = ordered_json::parse(text);
  ordered_json& generator = root["generator"];
  if (!generator.is_object()) generator = ordered_json::object();
  // The cast keeps the bits: a seed of 4294967295 is written as -1 and turns back into 4294967295
  // when read as unsigned.
  generator["seed"] = static_cast<std::int32_t>(seed);
  generator["useSeed"] = true;
  return root.dump(2) + "\n";
}

// Pictures of one stage, by part name: the whole row of storeys as the tool writes it, and each
// storey alone at the same scale. Encoding is most of their cost, so a lone storey's picture,
// which is the whole row, is encoded once.
template <class Render>
std::vector<WorkerPart> StagePictures(const std::string& stage, const Storeys& storeys, int pixels,
                                      Render render) {
  // Two storeys of the virtual stage give "png:virtual", "png:virtual:0" and "png:virtual:1" from
  // three encodings. One storey gives "png:virtual" and "png:virtual:0" with the same bytes from
  // one encoding.
  std::vector<WorkerPart> pictures{{"png:" + stage, EncodePng(render(storeys, pixels))}};
  for (std::size_t i = 0; i < storeys.size(); ++i) {
    const std::string name = "png:" + stage + ":" + std::to_string(i);
    pictures.push_back(
        {name, storeys.size() == 1 ? pictures.front().bytes : EncodePng(render({storeys[i]}, pixels))});
  }
  return pictures;
}

void WriteParts(std::ostream& out, const std::vector<WorkerPart>& parts) {
  for (const WorkerPart& part : parts) out << EncodeWorkerPart(part.name, part.bytes);
}

int RunBundle(const std::string& text, const AssetPathPolicy& assetPaths, const WorkLimits& limits,
              std::ostream& out) {
  std::vector<engine::LogEntry> failureLog;
  try {
    // The whole driver first, in a fresh process as "generate --dump interpreted" runs it.
    ToolSettings driverSettings = ParseSettings(text, kPostedSettingsName, assetPaths, limits);
    std::optional<DriverGenerationResult> driven;
    std::optional<engine::Image> tilePicture;
    std::string stopped;
    std::vector<engine::LogEntry> stoppedLog;
    try {
      driven = RunDriverGeneration(
          driverSettings, &failureLog, [&](const BuiltMap& built, const VirtualGenerationResult&) {
            DungeonGenerator::PhysicalMap& map = built.map;
            if (IsFlatTileMap(map))
              tilePicture = RenderBuiltTiles(built, map.virtualMaps, PixelsPerTileFor(map.virtualMaps));
          });
    } catch (const GenerationStopped& e) {
      stopped = std::string("generation failed: ") + e.what();
      stoppedLog = e.Log();
    }

    // The virtual stage from the seed the driver used (or drew), as "generate" runs it.
    ToolSettings virtualSettings = ParseSettings(text, kPostedSettingsName, assetPaths, limits);
    if (driven) {
      virtualSettings.generator.seed = static_cast<std::int32_t>(driven->generation.seed);
      virtualSettings.generator.useSeed = true;
    }
    failureLog.clear();
    VirtualGenerationResult virtualRun = RunVirtualGeneration(virtualSettings, &failureLog);
    const std::uint32_t seed = driven ? driven->generation.seed : virtualRun.seed;

    const int pixels = PixelsPerCellFor(virtualRun.storeys);
    ordered_json storeys = ordered_json::array();
    for (const auto& map : virtualRun.storeys) {
      storeys.push_back({{"storey", map->storey_number},
                         {"width", map->Width()},
                         {"height", map->Height()},
                         {"start", {map->start.x, map->start.y}},
                         {"summary", StoreySummaryLine(*map, seed)}});
    }
    ordered_json stages;
    stages["virtual"] = {{"available", true}, {"eachStorey", true}};
    if (driven) {
      stages["interpreted"] = {{"available", true}, {"eachStorey", true}};
      stages["built"] = {{"available", true}, {"eachStorey", !tilePicture.has_value()}};
    } else {
      stages["interpreted"] = {{"available", false}, {"message", stopped}};
      stages["built"] = {{"available", false}, {"message", stopped}};
    }
    const std::vector<engine::LogEntry>& log = driven ? driven->generation.log : virtualRun.log;
    ordered_json warnings = ordered_json::array();
    for (const engine::LogEntry& entry : log)
      if (entry.level != engine::LogLevel::Info) warnings.push_back(entry.text);
    const ordered_json summary{{"seed", seed},
                               {"pixelsPerCell", pixels},
                               {"pictureMargin", PictureMargin()},
                               {"storeys", std::move(storeys)},
                               {"log", LogJson(log)},
                               {"warnings", std::move(warnings)},
                               {"stoppedLog", LogJson(stoppedLog)},
                               {"stages", std::move(stages)},
                               // The figures "korvane batch" prints for this seed: the storeys as generated.
                               {"metrics", MetricsJson(korvane::MeasureStoreys(virtualRun.storeys))}};
    out << EncodeWorkerPart("summary", summary.dump());
    out << EncodeWorkerPart("settings", PinnedSettings(text, seed));
    WriteParts(out, StagePictures("virtual", virtualRun.storeys, pixels, RenderStoreys));
    if (driven) {
      std::vector<WorkerPart> pieces =
          StagePictures("interpreted", driven->generation.storeys, pixels, RenderPieceStoreys);
      WriteParts(out, pieces);
      if (tilePicture) {
        out << EncodeWorkerPart("png:built", EncodePng(*tilePicture));
      } else {
        // The built storeys are the interpreted ones, drawn the same way.
        for (WorkerPart& part : pieces) part.name.replace(4, std::string("interpreted").size(), "built");
        WriteParts(out, pieces);
      }
    }
  } catch (const SettingsError& e) {
    WriteError(out, e.what(), e.Key(), {});
    return kExitBadSettings;
  } catch (const DungeonGenerator::GenerationError& e) {
    WriteError(out, std::string("generation failed: ") + e.what(), "", failureLog);
    return kExitGenerationFailed;
  }
  return kExitSuccess;
}

// The tool's messages name the scratch file; the page knows the settings by another name.
std::string WithoutScratchPath(std::string text, const std::string& scratchFile) {
  // The search goes on from the spot just replaced, so the loop ends only as long as
  // kPostedSettingsName does not contain the scratch path.
  for (std::size_t at = text.find(scratchFile); at != std::string::npos; at = text.find(scratchFile, at))
    text.replace(at, scratchFile.size(), kPostedSettingsName);
  // "korvane: " opens each of the tool's own lines; the page shows the message alone.
  const std::string prefix = "korvane: ";
  if (text.starts_with(prefix)) text.erase(0, prefix.size());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Dumps and glTF come from the tool's own commands, so they are the files the tool writes. They
// are written into the scratch folder that the server made for the job, which the server passes on
// from there and removes however the worker ends.
int RunToolCommand(const std::string& job, const std::string& text, const AssetPathPolicy& assetPaths,
                   const WorkLimits& limits, const std::filesystem::path& scratch, std::ostream& out) {
  if (scratch.empty()) {
    WriteError(out, "the job " + job + " needs a scratch folder (" + kWorkerScratchOption + ")", "", {});
    return kExitOutputFailed;
  }
  const std::filesystem::path settingsFile = scratch / "settings.json";
  base::WriteFileAtomically(settingsFile, text);
  std::ostringstream printed;
  std::ostringstream err;
  int status = 0;
  std::string part;
  std::string fileName;
  if (job == worker_jobs::kGltf) {
    ExportOptions options;
    options.settingsFile = settingsFile;
    fileName = "dungeon.glb";
    options.gltf = scratch / fileName;
    options.assetPaths = assetPaths;
    options.limits = limits;
    status = RunExportCommand(options, err);
    part = std::string(kWorkerGlbFilePart);
  } else {
    GenerateOptions options;
    options.settingsFile = settingsFile;
    options.dump = job.substr(worker_jobs::kDumpPrefix.size());
    fileName = "dump.json";
    options.out = scratch / fileName;
    options.assetPaths = assetPaths;
    options.limits = limits;
    status = RunGenerateCommand(options, printed, err);
    part = std::string(kWorkerDumpFilePart);
  }
  if (status != kExitSuccess) {
    WriteError(out, WithoutScratchPath(err.str(), settingsFile.string()), "", {});
    return status;
  }
  out << EncodeWorkerPart(part, fileName);
  return kExitSuccess;
}

// The built-in assets and the workbench's own, each with a small picture where it draws one.
int RunAssets(const WorkbenchAssets& own, std::ostream& out) {
  DungeonGenerator::RegisterDefaultAssets();
  if (!own.name.empty()) {
    try {
      RegisterAssetManifest(ResolveNamedFile(own.folder, own.name, {}, kPostedSettingsName, "assets"), {});
    } catch (const SettingsError& e) {
      WriteError(out, e.what(), e.Key(), {});
      return kExitBadSettings;
    }
  }
  ordered_json assets = ordered_json::array();
  for (const std::string& path : engine::Resources::PathsUnder("")) {
    ordered_json kinds = ordered_json::array();
    if (engine::Resources::Load<engine::ObjectTemplate>(path)) kinds.push_back("template");
    if (engine::Resources::Load<engine::Texture>(path)) kinds.push_back("texture");
    ordered_json entry{{"path", path}, {"kinds", kinds}};
    if (const auto sprite = engine::Resources::Load<engine::Sprite>(path)) {
      entry["kinds"].push_back("sprite");
      entry["spriteName"] = sprite->name;
    }
    // Small enough to travel inside the list, so the page needs no request per picture.
    if (const auto thumbnail = AssetThumbnail(path))
      entry["thumbnail"] = "data:image/png;base64," + Base64(EncodePng(*thumbnail));
    assets.push_back(std::move(entry));
  }
  out << EncodeWorkerPart("assets", ordered_json{{"assets", std::move(assets)}}.dump());
  return kExitSuccess;
}

int RunCheck(const std::string& text, const AssetPathPolicy& assetPaths, const WorkLimits& limits,
             std::ostream& out) {
  try {
    ParseSettings(text, kPostedSettingsName, assetPaths, limits);
  } catch (const SettingsError& e) {
    WriteError(out, e.what(), e.Key(), {});
    return kExitBadSettings;
  }
  out << EncodeWorkerPart("ok", "");
  return kExitSuccess;
}

// The worker's memory is bounded by the server (RLIMIT_AS), which the message names.
std::string OutOfMemoryMessage() {
  rlimit limit{};
  std::string message =
      "generation failed: the generation needs more memory than a generation of the "
      "workbench may use";
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    message += " (" + std::to_string(limit.rlim_cur >> 20) + " MiB, --max-worker-memory)";
  return message;
}

}  // namespace

int RunServeWorker(const std::string& job, std::istream& in, std::ostream& out, const WorkbenchAssets& assets,
                   const WorkLimits& limits, const std::filesystem::path& scratch) {
  if (!IsWorkerJob(job)) {
    WriteError(out, "unknown worker job \"" + job + "\"", "", {});
    return kExitOutputFailed;
  }
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (job == worker_jobs::kAssets) return RunAssets(assets, out);
  const AssetPathPolicy assetPaths = PostedAssetPaths(assets);
  try {
    if (job == worker_jobs::kBundle) return RunBundle(text, assetPaths, limits, out);
    if (job == worker_jobs::kCheck) return RunCheck(text, assetPaths, limits, out);
    return RunToolCommand(job, text, assetPaths, limits, scratch, out);
  } catch (const std::bad_alloc&) {
    WriteError(out, OutOfMemoryMessage(), "", {});
    return kExitGenerationFailed;
  } catch (const std::exception& e) {
    WriteError(out, e.what(), "", {});
    return kExitOutputFailed;
  }
}

}  // namespace korvane_tool
