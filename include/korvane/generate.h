#pragma once

// The three stages of a generation. Generate makes the storeys (the virtual stage), Interpret
// rewrites every cell into typed, oriented pieces (the interpreted stage), Build (korvane/build.h)
// places every piece. These free functions each run a temporary korvane::Generator
// (korvane/generator.h); a later stage continues from the dungeon it is given (its storeys and the
// random source where the stage before left it) and never reruns the stages before. A dungeon
// keeps its settings pinned to the seed it used, so generating from them again gives it again.

#include <stdexcept>
#include <string>
#include <vector>

#include "korvane/dungeon.h"
#include "korvane/export.h"
#include "korvane/settings.h"
#include "korvane/span.h"

namespace korvane {

// The generation failed (what() says why); Log() holds the lines logged up to the failure.
class KORVANE_API GenerationError : public std::runtime_error {
 public:
  GenerationError(const std::string& message, std::vector<LogLine> log)
      : std::runtime_error(message), log_(std::move(log)) {}
  Span<const LogLine> Log() const { return log_; }

 private:
  std::vector<LogLine> log_;
};

// The storeys as the virtual map generator makes them. Needs settings.virtualMapGenerator.
// SettingsError for refused settings, GenerationError when the generator fails.
KORVANE_API Dungeon Generate(const Settings& settings);

// The storeys after interpretation. Needs an interpreter and a physical map section (the
// interpreter's pieces are what the physical map will build).
KORVANE_API Dungeon Interpret(const Settings& settings);
// The same dungeon, interpreted, continuing from it (an interpreted one is returned as it is).
KORVANE_API Dungeon Interpret(const Dungeon& dungeon);

}  // namespace korvane
