#include "pipeline/stage_kind_settings.h"

#include "interpretation/section_interpreter.h"
#include "interpretation/standard_map_interpreter.h"
#include "interpretation/tile_map_interpreter.h"

namespace DungeonGenerator {
namespace {

// An interpreter reads its settings through a pointer; this one keeps them itself.
template <class Interpreter, class Settings>
class InterpreterOwningSettings final : public Interpreter {
 public:
  explicit InterpreterOwningSettings(const Settings& settings) : owned_(settings) {
    this->SetSettings(&owned_);
  }
  InterpreterOwningSettings(const InterpreterOwningSettings&) = delete;
  InterpreterOwningSettings& operator=(const InterpreterOwningSettings&) = delete;

 private:
  Settings owned_;
};

template <class Interpreter, class Settings>
std::shared_ptr<MapInterpreter> MakeOwning(const Settings& settings) {
  return std::make_shared<InterpreterOwningSettings<Interpreter, Settings>>(settings);
}

}  // namespace

void ForceCommonSenseOptions(VirtualMapGeneratorKindSettings& settings, const base::LogContext* logContext) {
  if (auto* bsp = std::get_if<BSPVirtualMapGeneratorSettings>(&settings))
    bsp->ForceCommonSenseOptions(logContext);
  else
    std::get<DiggingVirtualMapGeneratorSettings>(settings).ForceCommonSenseOptions();
}

GeneratedStoreys GenerateStoreys(const GenerationSettings& settings,
                                 const VirtualMapGeneratorKindSettings& kindSettings,
                                 GenerationContext& context, const base::LogContext* logContext) {
  if (const auto* bsp = std::get_if<BSPVirtualMapGeneratorSettings>(&kindSettings))
    return GenerateStoreys(settings, *bsp, context, logContext);
  return GenerateStoreys(settings, std::get<DiggingVirtualMapGeneratorSettings>(kindSettings), context);
}

std::shared_ptr<MapInterpreter> MakeInterpreter(const InterpreterKindSettings& settings) {
  if (const auto* tile = std::get_if<TileMapInterpreterSettings>(&settings))
    return MakeOwning<TileMapInterpreter>(*tile);
  if (const auto* section = std::get_if<SectionMapInterpreterSettings>(&settings))
    return MakeOwning<SectionMapInterpreter>(*section);
  return MakeOwning<StandardMapInterpreter>(std::get<StandardMapInterpreterSettings>(settings));
}

}  // namespace DungeonGenerator
