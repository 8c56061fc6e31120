#pragma once

// The physical stage as a stream of plain records: one PieceRecord per placed piece, zone by zone
// in the order the renderer builds them, handed to a PieceSink. The renderers place every piece as
// a record first; the korvane tool's built dump and glTF export read those records, the game turns
// each into a scene object, and a program with an engine of its own places its own objects from
// them. No scene object is made for a piece here.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "korvane/dungeon.h"
#include "korvane/export.h"

namespace korvane {

struct PieceRecord {
  // The object's name ("CorridorFloorI", ...).
  std::string name;
  // The asset the renderer picked: its resource path, the sprite's name for the 2D sprite renderer,
  // the texture's path for textured tiles; none when the pick chose no asset.
  std::optional<std::string> templateName;
  // The piece's type ("CorridorFloorI", "RoomWallO", ...); empty for an object no type list holds.
  std::string cellType;
  // The same type; None where cellType is empty.
  PieceType kind = PieceType::None;
  // The storey of the piece this object shows (the tile renderers file every storey in zone 0).
  std::int32_t storey = 0;
  // The grid position whose piece this object shows ({-1, -1} for objects not built from one).
  GridPosition grid;
  // Local position under its root and local Euler angles in degrees (x, y, z).
  std::array<float, 3> position{};
  std::array<float, 3> rotation{};
  // The physical map zone: the storey, or 0 for every tile of the 2D sprite and textured-quad
  // renderers.
  std::int32_t zone = 0;
  // "StaticMap" for static pieces, "DynamicMap" for moving ones (doors).
  std::string root;
  bool isStatic = false;
};

// Where a build streams its records.
class KORVANE_API PieceSink {
 public:
  virtual ~PieceSink() = default;
  virtual void Piece(const PieceRecord& record) = 0;
  // After the last piece: the local Euler angles of the map's root and the markers' local
  // positions (none when the renderer placed no such marker).
  virtual void Finish(const std::array<float, 3>& /*mapRotation*/,
                      const std::optional<std::array<float, 3>>& /*player*/,
                      const std::optional<std::array<float, 3>>& /*entrance*/,
                      const std::optional<std::array<float, 3>>& /*exit*/) {}
};

// A sink that calls a function per record.
class KORVANE_API PieceFunctionSink : public PieceSink {
 public:
  explicit PieceFunctionSink(std::function<void(const PieceRecord&)> f) : f_(std::move(f)) {}
  void Piece(const PieceRecord& record) override { f_(record); }

 private:
  std::function<void(const PieceRecord&)> f_;
};

// Builds the dungeon, continuing from it (a virtual one is interpreted first; its settings need an
// interpreter and a physical map section), and streams every piece to sink. Returns the
// interpreted dungeon the build used. SettingsError, GenerationError as for Interpret.
KORVANE_API Dungeon Build(const Dungeon& dungeon, PieceSink& sink);

}  // namespace korvane
