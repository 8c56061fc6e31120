#pragma once

// Korvane, the procedural dungeon generator. One header for the whole engine-free library:
//
//   korvane/settings.h  Settings, read from and written to settings JSON, or built in code
//   korvane/dungeon.h   Dungeon, Storey, Piece, Room: the result of a stage, read-only
//   korvane/pieces.h    PieceType, Orientation, their names and IsFloor, IsWall, IsDoor, IsWalkable
//   korvane/generate.h  Generate (virtual stage), Interpret (interpreted stage)
//   korvane/build.h     Build: every placed piece streamed to a PieceSink
//   korvane/generator.h Generator: the stages above on a state of its own, one per thread
//   korvane/writers.h   dumps, text, PNG and glTF writers
//
// docs/library.md is the guide.

#include "korvane/batch.h"
#include "korvane/build.h"
#include "korvane/dungeon.h"
#include "korvane/fields.h"
#include "korvane/generate.h"
#include "korvane/generator.h"
#include "korvane/metrics.h"
#include "korvane/pieces.h"
#include "korvane/settings.h"
#include "korvane/version.h"
#include "korvane/writers.h"
