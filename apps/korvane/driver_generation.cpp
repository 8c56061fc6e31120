#include "apps/korvane/driver_generation.h"

#include <algorithm>

#include "apps/korvane/plain_stage_components.h"
#include "apps/korvane/stage_components.h"
#include "apps/korvane/template_origin.h"
#include "components/generator_behaviour.h"
#include "engine/headless/headless_app.h"
#include "library/settings/settings_error.h"
#include "library/settings/stage_pairings.h"
#include "physical/default_assets.h"
#include "physical/physical_map_settings.h"
#include "physical/placed_piece.h"

namespace korvane_tool {
namespace {

// Keeps the pieces and reports how far the build is.
class StoreyReportingList : public DungeonGenerator::PlacedPieceList {
 public:
  explicit StoreyReportingList(const BuildingStoreyReport& report) : report_(report) {}
  void Begin(std::size_t storeys) override { storeys_ = static_cast<std::int32_t>(storeys); }
  void Add(const DungeonGenerator::PlacedPiece& piece) override {
    pieces.push_back(piece);
    if (!report_ || !piece.hasOrigin) return;
    const bool newStorey = piece.origin.storey != lastStorey_;
    if (!newStorey && pieces.size() % 256 != 0) return;
    lastStorey_ = piece.origin.storey;
    report_(lastStorey_, std::max(storeys_, lastStorey_ + 1), PlacedOfStorey(piece.origin));
  }

  std::vector<DungeonGenerator::PlacedPiece> pieces;
  // The storeys being built, for how far a storey is.
  const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>* maps = nullptr;

 private:
  double PlacedOfStorey(const DungeonGenerator::BuiltPieceOrigin& origin) const {
    if (!maps || origin.storey < 0 || static_cast<std::size_t>(origin.storey) >= maps->size()) return 0;
    const auto& map = (*maps)[static_cast<std::size_t>(origin.storey)];
    if (!map || map->Width() <= 0 || map->Height() <= 0) return 0;
    const double cells = static_cast<double>(map->Width()) * map->Height();
    return (static_cast<double>(origin.cell.x) * map->Height() + origin.cell.y) / cells;
  }

  // Held by reference, so the callable must outlive the list.
  const BuildingStoreyReport& report_;
  std::int32_t storeys_ = 1;
  std::int32_t lastStorey_ = -1;
};

// The driver component's fields from the plain settings: the reverse of GeneratorBehaviour::Settings().
void ApplyGenerationSettings(const DungeonGenerator::GenerationSettings& values,
                             DungeonGenerator::GeneratorBehaviour& driver) {
  driver.MapWidth = values.MapWidth;
  driver.MapHeight = values.MapHeight;
  driver.seed = values.seed;
  driver.useSeed = values.useSeed;
  driver.mapDimensionsType = values.mapDimensionsType;
  driver.numberOfStoreys = values.numberOfStoreys;
  driver.multiStorey = values.multiStorey;
  driver.printTimings = values.printTimings;
}

// The driver on a headless scene with the stage components of the settings, run by run(driver);
// the result keeps the storeys and their context.
DriverGenerationResult RunDriver(ToolSettings& settings, std::vector<engine::LogEntry>* failureLog,
                                 const BuiltMapVisitor& whileBuilt, PieceOutput pieceOutput,
                                 const BuildingStoreyReport& buildingStorey,
                                 std::shared_ptr<DungeonGenerator::GenerationContext> context,
                                 const std::function<void(DungeonGenerator::GeneratorBehaviour&)>& run) {
  DungeonGenerator::RegisterDefaultAssets();
  MarkRegisteredTemplates();
  engine::HeadlessApp app;
  // The stage components of the settings, then the driver that finds them beside it.
  engine::GameObject& object = app.scene().CreateObject(kGeneratorObjectName);
  if (settings.virtualMapGenerator) AttachVirtualMapGenerator(*settings.virtualMapGenerator, object);
  if (settings.interpreter) AttachInterpreter(*settings.interpreter, object);
  if (settings.physicalMap) AttachPhysicalMap(*settings.physicalMap, object, settings.file);
  // The pieces are written out, not played: the renderer hands them over as records.
  StoreyReportingList pieces(buildingStorey);
  if (auto* renderer = object.GetComponent<DungeonGenerator::PhysicalMapSettings>();
      renderer && pieceOutput == PieceOutput::Records)
    renderer->placedPieceSink = &pieces;

  auto& driver = object.AddComponent<DungeonGenerator::GeneratorBehaviour>();
  driver.UseGenerationContext(*context);
  pieces.maps = &driver.GetVirtualMaps();
  ApplyGenerationSettings(settings.generator, driver);

  DriverGenerationResult result;
  if (settings.interpreter) result.build.interpreter = settings.interpreter->kind;
  if (settings.physicalMap) result.build.renderer = settings.physicalMap->kind;
  engine::LogCapture capture;
  if (const StagePairing* pairing = FindStagePairing(result.build.interpreter, result.build.renderer);
      pairing && pairing->fit != PairingFit::Fits) {
    engine::Log::Warning(MisfitWarning(*pairing));
  }
  try {
    run(driver);
  } catch (...) {
    if (failureLog) *failureLog = capture.Entries();
    throw;
  }
  if (driver.isCurrentlyGenerating) throw GenerationStopped(capture.Entries());
  result.generation.seed = driver.lastUsedSeed;
  result.generation.log = capture.Entries();
  result.generation.storeys = driver.GetVirtualMaps();
  result.generation.context = std::move(context);
  auto map = driver.GetPhysicalMap();
  if (!map) return result;
  result.build.piecesToBuild = PiecesToBuild(result.generation.storeys);
  if (pieceOutput == PieceOutput::Records) {
    result.build.piecesPlaced = pieces.pieces.size();
  } else {
    for (const auto& zone : map->zones)
      if (zone) result.build.piecesPlaced += zone->objects.Count();
  }
  if (whileBuilt) whileBuilt(BuiltMap{*map, pieces.pieces, result.build}, result.generation);
  return result;
}

}  // namespace

DriverGenerationResult RunDriverGeneration(
    ToolSettings& settings, std::vector<engine::LogEntry>* failureLog, const BuiltMapVisitor& whileBuilt,
    PieceOutput pieceOutput, const BuildingStoreyReport& buildingStorey,
    const DungeonGenerator::GenerationProgressObserver& generationProgress) {
  // The run's own context: the storeys it returns keep it, without the observer.
  auto context = std::make_shared<DungeonGenerator::GenerationContext>();
  context->SetProgressObserver(generationProgress);
  struct Unobserve {
    DungeonGenerator::GenerationContext& context;
    ~Unobserve() { context.SetProgressObserver({}); }
  } unobserve{*context};
  return RunDriver(settings, failureLog, whileBuilt, pieceOutput, buildingStorey, context,
                   [](DungeonGenerator::GeneratorBehaviour& driver) { driver.Generate(); });
}

DriverGenerationResult RunDriverBuild(ToolSettings& settings, const VirtualGenerationResult& interpreted,
                                      std::vector<engine::LogEntry>* failureLog,
                                      const BuiltMapVisitor& whileBuilt, PieceOutput pieceOutput,
                                      const BuildingStoreyReport& buildingStorey) {
  auto context =
      interpreted.context ? interpreted.context : std::make_shared<DungeonGenerator::GenerationContext>();
  return RunDriver(settings, failureLog, whileBuilt, pieceOutput, buildingStorey, context,
                   [&](DungeonGenerator::GeneratorBehaviour& driver) {
                     driver.BuildInterpreted(interpreted.storeys, interpreted.seed);
                   });
}

}  // namespace korvane_tool
