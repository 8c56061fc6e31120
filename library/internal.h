#pragma once

// What the library's own files share behind the public headers: the plain data of a dungeon and
// a section, the conversion from the model's storeys, and the translation of the tool's errors.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/driver_generation.h"
#include "apps/korvane/settings_file.h"
#include "apps/korvane/virtual_generation.h"
#include "korvane/build.h"
#include "korvane/dungeon.h"
#include "korvane/generate.h"
#include "korvane/settings.h"
#include "model/virtual_map.h"

namespace korvane {

struct Section::Fields {
  std::string kind;
  // The section as it is written in a settings file, "kind" first.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

struct SectionAccess {
  static const nlohmann::ordered_json& Json(const Section& s) { return s.fields_->json; }
  static Section FromJson(const nlohmann::ordered_json& json);
};

struct Storey::Data {
  std::int32_t number = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  GridPosition start, end, root;
  // Index x * height + y.
  std::vector<std::vector<Piece>> pieces;
  std::vector<std::vector<GridPosition>> connections;
  std::vector<Room> rooms;
  // The main piece of every position, index x * height + y.
  std::vector<PieceType> types;
  std::vector<Orientation> orientations;
  // The model's storey, for the text pictures drawn from it. Never changed once the dungeon is made.
  std::shared_ptr<DungeonGenerator::VirtualMap> model;
};

struct Dungeon::Data {
  Stage stage = Stage::Virtual;
  std::uint32_t seed = 0;
  std::vector<LogLine> log;
  Settings settings;
  std::vector<Storey::Data> storeys;
  // The model's storeys, for the writers that draw from them. Never changed once the dungeon is made.
  std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>> maps;
  std::optional<BuildReport> build;
};

struct DungeonAccess {
  static const Dungeon::Data& Of(const Dungeon& d) { return *d.data_; }
  static Dungeon Make(Dungeon::Data data);
};

// The storey's plain copy (dungeon_snapshot.cpp: the one file that reads the model's storage).
Storey::Data SnapshotStorey(const std::shared_ptr<DungeonGenerator::VirtualMap>& storey, std::int32_t number);
std::vector<LogLine> ConvertLog(const std::vector<engine::LogEntry>& log);

// The tool's settings from the library's (checked by the tool's reader).
korvane_tool::ToolSettings ToToolSettings(const Settings& settings);
// The same settings with useSeed on and the seed the dungeon used.
Settings PinnedSettings(const Settings& settings, std::uint32_t seed);

// Runs the whole pipeline with the built map visible to whileBuilt; translates the tool's errors.
// Generations use process-wide state (the seeded source, the asset registry), so runs are serialised.
korvane_tool::DriverGenerationResult RunPipeline(
    const Settings& settings, const korvane_tool::BuiltMapVisitor& whileBuilt = {},
    korvane_tool::PieceOutput pieceOutput = korvane_tool::PieceOutput::Records);
// The lock that serialises runs; recursive, so a run may hold it across several steps.
std::recursive_mutex& PipelineMutex();
// Runs f under the library's lock, turning the tool's settings and generation errors into ours.
void Guarded(const std::function<void(std::vector<engine::LogEntry>& failureLog)>& f);

Dungeon MakeDungeon(Stage stage, const Settings& settings, korvane_tool::VirtualGenerationResult&& result,
                    std::optional<BuildReport> build = std::nullopt);
// The report of a driver run's build, with the run's log for the renderer's missing templates.
BuildReport ReportOf(const korvane_tool::BuildOutcome& outcome, const std::vector<engine::LogEntry>& log);

}  // namespace korvane
