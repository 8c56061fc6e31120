#pragma once

// korvane::Dungeon: the result of one generation stage, kept as plain values. A dungeon holds its
// storeys (every grid position's pieces, orientation and connections), rooms, start, end and root,
// the seed the generation used, and every log line of the run. It does not change once made and may
// be read from several threads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "korvane/export.h"
#include "korvane/pieces.h"
#include "korvane/settings.h"
#include "korvane/span.h"

namespace korvane {

// A grid position: x runs over the columns, y over the rows, from 0. {-1, -1} is no position.
struct GridPosition {
  std::int32_t x = -1;
  std::int32_t y = -1;
  bool IsValid() const { return x >= 0 && y >= 0; }
  friend bool operator==(GridPosition a, GridPosition b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(GridPosition a, GridPosition b) { return !(a == b); }
};

// One typed, oriented piece on a grid position: kind and facing, and the same as the names the dumps
// use in type ("CorridorFloor", "RoomWall", "Door", ...) and orientation ("North", ..., "None"), the
// old form kept for the programs that read them.
struct Piece {
  std::string type;
  std::string orientation;
  PieceType kind = PieceType::None;
  Orientation facing = Orientation::None;
  friend bool operator==(const Piece& a, const Piece& b) {
    return a.kind == b.kind && a.facing == b.facing && a.type == b.type && a.orientation == b.orientation;
  }
  friend bool operator!=(const Piece& a, const Piece& b) { return !(a == b); }
};

struct Room {
  std::int32_t id = 0;
  // The room's grid corner and size in floor positions.
  GridPosition leftCorner;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<GridPosition> cells;
  // Doors of the room into corridors and into other rooms.
  std::vector<GridPosition> corridorDoors;
  std::vector<GridPosition> roomDoors;
  std::vector<std::int32_t> connectedRooms;
};

// A read-only view of one storey of a dungeon.
class KORVANE_API Storey {
 public:
  std::int32_t Number() const;
  // The grid size in cells (2 * floor positions + 1).
  std::int32_t Width() const;
  std::int32_t Height() const;
  GridPosition Start() const;
  GridPosition End() const;
  GridPosition Root() const;
  // The pieces stacked on a position, main piece first; empty outside the grid.
  Span<const Piece> PiecesAt(GridPosition at) const;
  // The main piece's type and orientation; None for a position without pieces or outside the grid.
  PieceType MainTypeAt(GridPosition at) const;
  Orientation MainOrientationAt(GridPosition at) const;
  // What the main piece is (korvane/pieces.h); false outside the grid.
  bool IsFloor(GridPosition at) const;
  bool IsWall(GridPosition at) const;
  bool IsDoor(GridPosition at) const;
  // The main piece is a floor or a door, or the position is an open passage (EmptyPassage) between
  // two such positions: one can walk there.
  bool IsWalkable(GridPosition at) const;

  // The whole grid's main pieces as flat arrays of Width() * Height() values, column by column as
  // every grid walk goes: the position (x, y) is at FlatIndex({x, y}) = x * Height() + y. Valid while
  // the dungeon lives; copy them into arrays of your own.
  Span<const PieceType> Types() const;
  Span<const Orientation> Orientations() const;
  // x * Height() + y; std::out_of_range for a position outside the grid.
  std::size_t FlatIndex(GridPosition at) const;

  // The main piece's type and orientation by name, "None" as above (the old form of MainTypeAt and
  // MainOrientationAt).
  const std::string& TypeAt(GridPosition at) const;
  const std::string& OrientationAt(GridPosition at) const;
  // The floor positions this position is connected to.
  Span<const GridPosition> ConnectionsAt(GridPosition at) const;
  // The rooms of the storey (empty when it has none).
  Span<const Room> Rooms() const;
  // The storey's picture, as `korvane generate --ascii` prints it for this storey: a heading line,
  // one line per grid row with north up, then an empty line (AsciiText adds the legend after the
  // last storey).
  std::string Text() const;
  // The storey's Print() text: its size line ("7X5") and one line per grid column (the old form of
  // Text()).
  std::string PrintText() const;

  // The library's own storage of a storey; opaque to users.
  struct Data;
  // A view of storage that outlives it: Dungeon::GetStorey makes views valid while that dungeon lives.
  explicit Storey(const Data* data) : data_(data) {}

 private:
  const Data* data_;
};

enum class Stage { Virtual, Interpreted };

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// What the build of a dungeon placed (Interpret and Build run the renderer; Generate does not).
// Any interpreter can be paired with any renderer, but a renderer fills in its default templates
// only for the pieces of some interpreters (docs/settings-reference.md, "Interpreters and
// renderers"); a build that placed none of the pieces it was handed made an empty dungeon.
struct BuildReport {
  // The kinds of the settings' interpreter and physical map sections.
  std::string interpreter;
  std::string renderer;
  // The pieces the interpreter handed to the renderer and those the renderer placed.
  std::size_t piecesToBuild = 0;
  std::size_t piecesPlaced = 0;
  // The two kinds fit; when they do not, the log holds a warning that says what they build.
  bool kindsFit = true;
  // Empty unless PlacedNothing(): why, naming both kinds and what fits.
  std::string problem;
  // The renderer's lines about piece types it had no template for, each with the settings list
  // to fill ("... Fill physicalMap.roomFloorCornerVariations in the settings to build them.").
  std::vector<std::string> missingTemplates;
  bool PlacedNothing() const { return piecesToBuild > 0 && piecesPlaced == 0; }
};

class KORVANE_API Dungeon {
 public:
  Dungeon();
  ~Dungeon();
  Dungeon(const Dungeon&);
  Dungeon& operator=(const Dungeon&);
  Dungeon(Dungeon&&) noexcept;
  Dungeon& operator=(Dungeon&&) noexcept;

  Stage GetStage() const;
  // The seed the generation used; with the settings' useSeed it is their seed.
  std::uint32_t Seed() const;
  std::size_t StoreyCount() const;
  // Storey 0 is the lowest.
  Storey GetStorey(std::size_t index) const;
  Span<const LogLine> Log() const;
  // The settings it was made from, pinned to the seed it used: generating from them again gives
  // the same dungeon.
  const Settings& GetSettings() const;
  // What its build placed: set for a dungeon from Interpret or Build, empty for one from Generate.
  // For a dungeon from Interpret it is worked out by a build of the dungeon on the first call
  // (GenerationError as for Build).
  const std::optional<BuildReport>& GetBuildReport() const;

  // The library's own storage of a dungeon; opaque to users.
  struct Data;

 private:
  friend struct DungeonAccess;
  std::shared_ptr<const Data> data_;
};

}  // namespace korvane
