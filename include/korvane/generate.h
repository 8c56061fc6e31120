#pragma once

// The three stages of a generation. Generate makes the storeys (the virtual stage), Interpret
// rewrites every cell into typed, oriented pieces (the interpreted stage), Build (korvane/build.h)
// places every piece. These free functions each run a temporary korvane::Generator
// (korvane/generator.h); a later stage continues from the dungeon it is given (its storeys and the
// random source where the stage before left it) and never reruns the stages before. A dungeon
// keeps its settings pinned to the seed it used, so generating from them again gives it again.

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvane/dungeon.h"
#include "korvane/settings.h"

namespace korvane {

// The generation failed (what() says why); Log() holds the lines logged up to the failure.
class GenerationError : public std::runtime_error {
 public:
  GenerationError(const std::string& message, std::vector<LogLine> log)
      : std::runtime_error(message), log_(std::move(log)) {}
  std::span<const LogLine> Log() const { return log_; }

 private:
  std::vector<LogLine> log_;
};

// The storeys as the virtual map generator makes them. Needs settings.virtualMapGenerator.
// SettingsError for refused settings, GenerationError when the generator fails.
Dungeon Generate(const Settings& settings);

// The storeys after interpretation. Needs an interpreter and a physical map section (the
// interpreter's pieces are what the physical map will build).
Dungeon Interpret(const Settings& settings);
// The same dungeon, interpreted, continuing from it (an interpreted one is returned as it is).
Dungeon Interpret(const Dungeon& dungeon);

}  // namespace korvane
