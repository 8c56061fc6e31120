// A storey read as typed values: its main pieces by position and as flat arrays, what they are,
// and its text pictures.

#include "library/internal.h"
#include "library/writers/ascii_text.h"

namespace korvane {

namespace {

bool Inside(const Storey::Data& s, GridPosition at) {
  return at.x >= 0 && at.y >= 0 && at.x < s.width && at.y < s.height;
}

std::size_t Index(const Storey::Data& s, GridPosition at) {
  return static_cast<std::size_t>(at.x) * static_cast<std::size_t>(s.height) + static_cast<std::size_t>(at.y);
}

}  // namespace

PieceType Storey::MainTypeAt(GridPosition at) const {
  return Inside(*data_, at) ? data_->types[Index(*data_, at)] : PieceType::None;
}

Orientation Storey::MainOrientationAt(GridPosition at) const {
  return Inside(*data_, at) ? data_->orientations[Index(*data_, at)] : Orientation::None;
}

bool Storey::IsFloor(GridPosition at) const { return korvane::IsFloor(MainTypeAt(at)); }
bool Storey::IsWall(GridPosition at) const { return korvane::IsWall(MainTypeAt(at)); }
bool Storey::IsDoor(GridPosition at) const { return korvane::IsDoor(MainTypeAt(at)); }

bool Storey::IsWalkable(GridPosition at) const {
  const PieceType type = MainTypeAt(at);
  if (korvane::IsWalkable(type)) return true;
  if (type != PieceType::EmptyPassage || !Inside(*data_, at)) return false;
  // A passage position lies between two floor positions: above and below it when x is odd, left
  // and right of it when y is odd.
  const bool betweenRows = at.x % 2 == 1 && at.y % 2 == 0;
  const bool betweenColumns = at.x % 2 == 0 && at.y % 2 == 1;
  if (betweenRows)
    return korvane::IsWalkable(MainTypeAt({at.x, at.y - 1})) &&
           korvane::IsWalkable(MainTypeAt({at.x, at.y + 1}));
  if (betweenColumns)
    return korvane::IsWalkable(MainTypeAt({at.x - 1, at.y})) &&
           korvane::IsWalkable(MainTypeAt({at.x + 1, at.y}));
  return false;
}

Span<const PieceType> Storey::Types() const { return data_->types; }
Span<const Orientation> Storey::Orientations() const { return data_->orientations; }

std::size_t Storey::FlatIndex(GridPosition at) const {
  if (!Inside(*data_, at)) {
    throw std::out_of_range("grid position (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                            ") is outside the storey's " + std::to_string(data_->width) + " x " +
                            std::to_string(data_->height) + " cells");
  }
  return Index(*data_, at);
}

std::string Storey::Text() const {
  return data_->model ? korvane_tool::AsciiStoreyPicture(*data_->model) : std::string();
}

std::string Storey::PrintText() const {
  return data_->model ? korvane_tool::AsciiText({data_->model}) : std::string();
}

}  // namespace korvane
