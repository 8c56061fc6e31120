#include "apps/korvane/generate_command.h"
#include "interpretation/map_interpreter.h"
#include "library/internal.h"
#include "library/settings/settings_error.h"
#include "model/errors.h"
#include "pipeline/generation_pipeline.h"
#include "pipeline/stage_kind_settings.h"

namespace korvane {

void Guarded(const std::function<void(std::vector<engine::LogEntry>& failureLog)>& f) {
  std::vector<engine::LogEntry> failureLog;
  try {
    f(failureLog);
  } catch (const korvane_tool::SettingsError& e) {
    throw SettingsError(e.File(), e.Key(), e.what());
  } catch (const korvane_tool::GenerationStopped& e) {
    // The driver's reason is its last error line.
    std::string reason = e.what();
    for (const engine::LogEntry& entry : e.Log())
      if (entry.level == engine::LogLevel::Error) reason = entry.text;
    throw GenerationError(reason, ConvertLog(e.Log()));
  } catch (const DungeonGenerator::GenerationError& e) {
    throw GenerationError(e.what(), ConvertLog(failureLog));
  }
}

std::mutex& AssetRegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

korvane_tool::ToolSettings ReadToolSettings(const Settings& settings) {
  std::lock_guard<std::mutex> lock(AssetRegistryMutex());
  return ToToolSettings(settings);
}

Dungeon GenerateIn(DungeonGenerator::GenerationContext& context, const Settings& settings) {
  Dungeon dungeon;
  Guarded([&](std::vector<engine::LogEntry>& failureLog) {
    korvane_tool::ToolSettings tool = ReadToolSettings(settings);
    // The run's context is the generator's; the dungeon gets its own copy of the state (MakeDungeon).
    const std::shared_ptr<DungeonGenerator::GenerationContext> runContext(
        &context, [](DungeonGenerator::GenerationContext*) {});
    korvane_tool::VirtualGenerationResult result =
        korvane_tool::RunVirtualGeneration(tool, &failureLog, runContext);
    dungeon = MakeDungeon(Stage::Virtual, settings, std::move(result));
  });
  return dungeon;
}

Dungeon InterpretIn(DungeonGenerator::GenerationContext& context, const Dungeon& dungeon) {
  const Dungeon::Data& d = DungeonAccess::Of(dungeon);
  if (d.stage == Stage::Interpreted) return dungeon;
  korvane_tool::ToolSettings tool;
  Guarded([&](std::vector<engine::LogEntry>&) { tool = ReadToolSettings(d.settings); });
  // A missing section is refused as the tool refuses it, naming the section.
  Guarded([&](std::vector<engine::LogEntry>&) { korvane_tool::RequireDriverSections(tool); });

  Dungeon interpreted;
  Guarded([&](std::vector<engine::LogEntry>& failureLog) {
    const std::shared_ptr<DungeonGenerator::MapInterpreter> interpreter =
        DungeonGenerator::MakeInterpreter(tool.interpreter->settings);

    // Copies of the storeys in the generator's context, whose source continues the dungeon's.
    context.CopyStateFrom(*d.context);
    korvane_tool::VirtualGenerationResult result;
    result.seed = d.seed;
    for (const auto& map : d.maps) result.storeys.push_back(map ? map->CopyInto(context) : nullptr);
    DungeonGenerator::SettingsGenerationDriver driver(tool.generator.mapDimensionsType);
    // The dungeon's lines first, then the interpretation's.
    result.log = d.engineLog;
    engine::LogCapture capture;
    try {
      DungeonGenerator::InterpretStoreys(*interpreter, result.storeys, &driver);
    } catch (...) {
      failureLog = result.log;
      failureLog.insert(failureLog.end(), capture.Entries().begin(), capture.Entries().end());
      throw;
    }
    result.log.insert(result.log.end(), capture.Entries().begin(), capture.Entries().end());
    result.context = std::shared_ptr<DungeonGenerator::GenerationContext>(
        &context, [](DungeonGenerator::GenerationContext*) {});
    interpreted = MakeDungeon(Stage::Interpreted, d.settings, std::move(result));
  });
  return interpreted;
}

korvane_tool::DriverGenerationResult BuildIn(
    const std::shared_ptr<DungeonGenerator::GenerationContext>& context, const Dungeon& dungeon,
    const korvane_tool::BuiltMapVisitor& whileBuilt, korvane_tool::PieceOutput pieceOutput) {
  const Dungeon interpreted = InterpretIn(*context, dungeon);
  const Dungeon::Data& d = DungeonAccess::Of(interpreted);
  korvane_tool::DriverGenerationResult run;
  Guarded([&](std::vector<engine::LogEntry>& failureLog) {
    // The physical stage registers and instantiates the engine's assets.
    std::lock_guard<std::mutex> lock(AssetRegistryMutex());
    korvane_tool::ToolSettings tool = ToToolSettings(d.settings);
    // Building may add to the storeys' cells: it works on copies, continuing the dungeon's source.
    context->CopyStateFrom(*d.context);
    korvane_tool::VirtualGenerationResult storeys;
    storeys.seed = d.seed;
    storeys.context = context;
    for (const auto& map : d.maps) storeys.storeys.push_back(map ? map->CopyInto(*context) : nullptr);
    run = korvane_tool::RunDriverBuild(
        tool, storeys, &failureLog,
        [&](const korvane_tool::BuiltMap& built, const korvane_tool::VirtualGenerationResult& generation) {
          if (!whileBuilt) return;
          // The writers see the dungeon's lines, then the build's.
          korvane_tool::VirtualGenerationResult shown = generation;
          shown.log = d.engineLog;
          shown.log.insert(shown.log.end(), generation.log.begin(), generation.log.end());
          whileBuilt(built, shown);
        },
        pieceOutput);
  });
  std::vector<engine::LogEntry> log = d.engineLog;
  log.insert(log.end(), run.generation.log.begin(), run.generation.log.end());
  run.generation.log = std::move(log);
  return run;
}

// ---- Generator ----

Generator::Generator() : state_(std::make_unique<State>()) {}
Generator::~Generator() = default;
Generator::Generator(Generator&&) noexcept = default;
Generator& Generator::operator=(Generator&&) noexcept = default;

Dungeon Generator::Generate(const Settings& settings) { return GenerateIn(*state_->context, settings); }
Dungeon Generator::Interpret(const Dungeon& dungeon) { return InterpretIn(*state_->context, dungeon); }
Dungeon Generator::Interpret(const Settings& settings) { return Interpret(Generate(settings)); }

// ---- the free functions: one temporary generator each ----

Dungeon Generate(const Settings& settings) { return Generator().Generate(settings); }
Dungeon Interpret(const Settings& settings) { return Generator().Interpret(settings); }
Dungeon Interpret(const Dungeon& dungeon) { return Generator().Interpret(dungeon); }

}  // namespace korvane
