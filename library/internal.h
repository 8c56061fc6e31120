#pragma once

// What the library's own files share behind the public headers: the plain data of a dungeon and
// a section, the conversion from the model's storeys, the stages in a generator's context, and the
// translation of the tool's errors.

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
#include "korvane/generator.h"
#include "korvane/settings.h"
#include "model/generation_context.h"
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
  // The same lines as the engine logged them (with their context objects' names), for the
  // writers and the next stage's log.
  std::vector<engine::LogEntry> engineLog;
  Settings settings;
  // The plain copies of the storeys, made from maps when a storey is first asked for (reading
  // storeys is the caller's choice; a stage that only continues needs none).
  const std::vector<Storey::Data>& Storeys() const;
  // The model's storeys, for the writers that draw from them. Never changed once the dungeon is made.
  std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>> maps;
  // The context the storeys belong to, with the random source where the stage that made them left
  // it: the next stage continues from a copy of it. Never drawn from.
  std::shared_ptr<DungeonGenerator::GenerationContext> context;
  // What its build placed, when the stage that made it built (Build).
  std::optional<BuildReport> build;
  // The build report: build when set; for an interpreted dungeon without one, the report of a build
  // of it, made on the first ask (GenerationError as for Build); none for a virtual dungeon.
  const std::optional<BuildReport>& Report() const;

 private:
  struct Lazy {
    std::once_flag storeysMade;
    std::vector<Storey::Data> storeys;
    std::once_flag reportMade;
    std::optional<BuildReport> report;
  };
  std::unique_ptr<Lazy> lazy_ = std::make_unique<Lazy>();
};

struct DungeonAccess {
  static const Dungeon::Data& Of(const Dungeon& d) { return *d.data_; }
  static Dungeon Make(Dungeon::Data data);
};

// The storey's plain copy (dungeon_snapshot.cpp: the one file that reads the model's storage).
Storey::Data SnapshotStorey(const std::shared_ptr<DungeonGenerator::VirtualMap>& storey, std::int32_t number);
std::vector<LogLine> ConvertLog(const std::vector<engine::LogEntry>& log);

// The tool's settings from the library's (checked by the tool's reader); ReadToolSettings takes the lock.
korvane_tool::ToolSettings ToToolSettings(const Settings& settings);
// The same settings with useSeed on and the seed the dungeon used.
Settings PinnedSettings(const Settings& settings, std::uint32_t seed);

struct Generator::State {
  // Reused by every stage of this generator; the dungeons keep copies of its state, never it.
  std::shared_ptr<DungeonGenerator::GenerationContext> context =
      std::make_shared<DungeonGenerator::GenerationContext>();
};

// Runs f, turning the tool's settings and generation errors into ours; failureLog receives the
// lines logged up to a generation error.
void Guarded(const std::function<void(std::vector<engine::LogEntry>& failureLog)>& f);

// Held around what reads or fills the engine's process-wide asset registry: the settings reader
// (which looks up the renderers' assets) and the physical stage (which registers the built-in
// assets and instantiates them). Generation and interpretation run without it.
std::mutex& AssetRegistryMutex();
// The tool's settings from the library's, read under that lock.
korvane_tool::ToolSettings ReadToolSettings(const Settings& settings);

// The stages of korvane::Generator in the given context (the generator's own, reused from stage to
// stage; no dungeon keeps it).
Dungeon GenerateIn(DungeonGenerator::GenerationContext& context, const Settings& settings);
Dungeon InterpretIn(DungeonGenerator::GenerationContext& context, const Dungeon& dungeon);
// The physical stage of the interpreted dungeon (interpreted first when it is virtual) on copies of
// its storeys in context; whileBuilt sees the built map. The result's log is the dungeon's, then
// the build's lines.
korvane_tool::DriverGenerationResult BuildIn(
    const std::shared_ptr<DungeonGenerator::GenerationContext>& context, const Dungeon& dungeon,
    const korvane_tool::BuiltMapVisitor& whileBuilt = {},
    korvane_tool::PieceOutput pieceOutput = korvane_tool::PieceOutput::Records);

Dungeon MakeDungeon(Stage stage, const Settings& settings, korvane_tool::VirtualGenerationResult&& result,
                    std::optional<BuildReport> build = std::nullopt);
// The report of a driver run's build, with the run's log for the renderer's missing templates.
BuildReport ReportOf(const korvane_tool::BuildOutcome& outcome, const std::vector<engine::LogEntry>& log);

}  // namespace korvane
