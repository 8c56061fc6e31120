#include "library/internal.h"

#include "apps/korvane/build_outcome.h"
#include "apps/korvane/template_list_hint.h"

namespace korvane {

namespace {

// TypeAt and OrientationAt return references, so their fallback text needs storage that outlives
// the call.
const std::string kNone = "None";

// The index of a position in a storey's arrays, or none outside the grid.
std::optional<std::size_t> IndexOf(const Storey::Data& s, GridPosition at) {
  // Must come before the casts below, which would turn a negative coordinate into a huge index.
  if (at.x < 0 || at.y < 0 || at.x >= s.width || at.y >= s.height) return std::nullopt;
  // Columns follow one another with y running fastest: in a storey 5 high, (2, 3) gives 2 * 5 + 3
  // = 13. SnapshotStorey fills the arrays by the same formula, so the two must change together.
  return static_cast<std::size_t>(at.x) * static_cast<std::size_t>(s.height) + static_cast<std::size_t>(at.y);
}

}  // namespace

// ---- Storey ----

std::int32_t Storey::Number() const { return data_->number; }
std::int32_t Storey::Width() const { return data_->width; }
std::int32_t Storey::Height() const { return data_->height; }
GridPosition Storey::Start() const { return data_->start; }
GridPosition Storey::End() const { return data_->end; }
GridPosition Storey::Root() const { return data_->root; }

Span<const Piece> Storey::PiecesAt(GridPosition at) const {
  const auto i = IndexOf(*data_, at);
  if (!i) return {};
  return data_->pieces[*i];
}

const std::string& Storey::TypeAt(GridPosition at) const {
  const auto pieces = PiecesAt(at);
  // Only the first piece speaks for the position; further ones, such as a floor under a wall, show
  // up in PiecesAt.
  return pieces.empty() ? kNone : pieces.front().type;
}

const std::string& Storey::OrientationAt(GridPosition at) const {
  const auto pieces = PiecesAt(at);
  return pieces.empty() ? kNone : pieces.front().orientation;
}

Span<const GridPosition> Storey::ConnectionsAt(GridPosition at) const {
  const auto i = IndexOf(*data_, at);
  if (!i) return {};
  return data_->connections[*i];
}

Span<const Room> Storey::Rooms() const { return data_->rooms; }

// ---- Dungeon ----

Dungeon::Dungeon() : data_(std::make_shared<const Data>()) {}
Dungeon::~Dungeon() = default;
Dungeon::Dungeon(const Dungeon&) = default;
Dungeon& Dungeon::operator=(const Dungeon&) = default;
// A moved-from dungeon holds no data block, so it needs a new value before its accessors are
// called.
Dungeon::Dungeon(Dungeon&&) noexcept = default;
Dungeon& Dungeon::operator=(Dungeon&&) noexcept = default;

Stage Dungeon::GetStage() const { return data_->stage; }
std::uint32_t Dungeon::Seed() const { return data_->seed; }
std::size_t Dungeon::StoreyCount() const {
  std::size_t count = 0;
  for (const auto& map : data_->maps) count += map ? 1 : 0;
  return count;
}

Storey Dungeon::GetStorey(std::size_t index) const {
  const std::vector<Storey::Data>& storeys = data_->Storeys();
  if (index >= storeys.size()) {
    throw std::out_of_range("storey " + std::to_string(index) + " does not exist; the dungeon has " +
                            std::to_string(storeys.size()));
  }
  return Storey(&storeys[index]);
}

Span<const LogLine> Dungeon::Log() const { return data_->log; }
const Settings& Dungeon::GetSettings() const { return data_->settings; }
const std::optional<BuildReport>& Dungeon::GetBuildReport() const { return data_->Report(); }

const std::optional<BuildReport>& Dungeon::Data::Report() const {
  if (build || stage == Stage::Virtual) return build;
  // Interpreting builds nothing; the report is that of a build of this dungeon, which places the
  // same pieces whenever it runs.
  std::call_once(lazy_->reportMade, [this] {
    Dungeon self;
    self.data_ = std::shared_ptr<const Data>(this, [](const Data*) {});
    const korvane_tool::DriverGenerationResult run =
        BuildIn(std::make_shared<DungeonGenerator::GenerationContext>(), self);
    lazy_->report = ReportOf(run.build, run.generation.log);
  });
  return lazy_->report;
}

BuildReport ReportOf(const korvane_tool::BuildOutcome& outcome, const std::vector<engine::LogEntry>& log) {
  BuildReport report;
  report.interpreter = outcome.interpreter;
  report.renderer = outcome.renderer;
  report.piecesToBuild = outcome.piecesToBuild;
  report.piecesPlaced = outcome.piecesPlaced;
  report.kindsFit = outcome.KindsFit();
  if (outcome.PlacedNothing()) report.problem = korvane_tool::NothingBuiltMessage(outcome, "");
  for (const engine::LogEntry& line : log) {
    if (!korvane_tool::TemplateListAdvice(line.text, outcome.renderer).empty())
      report.missingTemplates.push_back(korvane_tool::WithTemplateListAdvice(line.text, outcome.renderer));
  }
  return report;
}

const std::vector<Storey::Data>& Dungeon::Data::Storeys() const {
  // Several threads may read one dungeon: the copies are made once.
  std::call_once(lazy_->storeysMade, [this] {
    for (std::size_t i = 0; i < maps.size(); ++i)
      if (maps[i]) lazy_->storeys.push_back(SnapshotStorey(maps[i], static_cast<std::int32_t>(i)));
  });
  return lazy_->storeys;
}

Dungeon DungeonAccess::Make(Dungeon::Data data) {
  Dungeon d;
  d.data_ = std::make_shared<const Dungeon::Data>(std::move(data));
  return d;
}

Dungeon MakeDungeon(Stage stage, const Settings& settings, korvane_tool::VirtualGenerationResult&& result,
                    std::optional<BuildReport> build) {
  Dungeon::Data data;
  data.build = std::move(build);
  data.stage = stage;
  data.seed = result.seed;
  data.log = ConvertLog(result.log);
  data.engineLog = result.log;
  data.settings = PinnedSettings(settings, result.seed);
  data.maps = std::move(result.storeys);
  // The storeys leave the context that made them (a generator's, used again by its next stage)
  // for one of the dungeon's own that stands where the stage left the source.
  data.context = std::make_shared<DungeonGenerator::GenerationContext>();
  if (result.context) data.context->CopyStateFrom(*result.context);
  for (const auto& map : data.maps)
    if (map) map->MoveInto(*data.context);
  return DungeonAccess::Make(std::move(data));
}

}  // namespace korvane
