#include "apps/korvane/generate_command.h"
#include "apps/korvane/settings_error.h"
#include "library/internal.h"
#include "model/errors.h"

namespace korvane {

// One generation at a time: the asset registry and the default generation context (the seeded
// source, the generator values) are process-wide in the layers beneath.
std::recursive_mutex& PipelineMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void Guarded(const std::function<void(std::vector<engine::LogEntry>& failureLog)>& f) {
  std::lock_guard<std::recursive_mutex> lock(PipelineMutex());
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

korvane_tool::DriverGenerationResult RunPipeline(const Settings& settings,
                                                 const korvane_tool::BuiltMapVisitor& whileBuilt,
                                                 korvane_tool::PieceOutput pieceOutput) {
  korvane_tool::DriverGenerationResult result;
  Guarded([&](std::vector<engine::LogEntry>& failureLog) {
    korvane_tool::ToolSettings tool = ToToolSettings(settings);
    // A missing section is refused as the tool refuses it, naming the section.
    korvane_tool::RequireDriverSections(tool);
    result = korvane_tool::RunDriverGeneration(tool, &failureLog, whileBuilt, pieceOutput);
  });
  return result;
}

Dungeon Generate(const Settings& settings) {
  Dungeon dungeon;
  Guarded([&](std::vector<engine::LogEntry>& failureLog) {
    korvane_tool::ToolSettings tool = ToToolSettings(settings);
    dungeon = MakeDungeon(Stage::Virtual, settings, korvane_tool::RunVirtualGeneration(tool, &failureLog));
  });
  return dungeon;
}

Dungeon Interpret(const Settings& settings) {
  std::lock_guard<std::recursive_mutex> lock(PipelineMutex());
  korvane_tool::DriverGenerationResult run = RunPipeline(settings);
  BuildReport report = ReportOf(run.build, run.generation.log);
  return MakeDungeon(Stage::Interpreted, settings, std::move(run.generation), std::move(report));
}

Dungeon Interpret(const Dungeon& dungeon) { return Interpret(dungeon.GetSettings()); }

}  // namespace korvane
