#pragma once

// A generator: the state of every generation it runs (its random source, its generator values,
// its corridor door rule), owned by the caller. Use one per thread; a generator is not shared
// between threads and needs no lock, so generators on several threads run at once and each gives
// what it gives alone.
//
// The stages continue from the dungeon they are given: Generate makes the storeys; Interpret
// rewrites a copy of them into pieces, continuing the random source where Generate left it (the
// dungeon keeps that state); Build places the pieces of an interpreted dungeon (interpreting a
// virtual one first), continuing the source where interpretation left it. None reruns the
// stages before it. A dungeon may be continued by any generator, on any thread, any number of
// times: the result depends only on the dungeon.
//
// The free functions of korvane/generate.h, korvane/build.h and korvane/writers.h each run one
// temporary generator. A generator that was moved from may only be assigned to or destroyed.

#include <memory>

#include "korvane/build.h"
#include "korvane/dungeon.h"
#include "korvane/export.h"
#include "korvane/generate.h"
#include "korvane/settings.h"

namespace korvane {

class KORVANE_API Generator {
 public:
  Generator();
  ~Generator();
  Generator(Generator&&) noexcept;
  Generator& operator=(Generator&&) noexcept;
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  // The storeys as the virtual map generator makes them (needs settings.virtualMapGenerator).
  // SettingsError for refused settings, GenerationError when the generator fails.
  Dungeon Generate(const Settings& settings);

  // The dungeon's storeys after interpretation, continuing from the dungeon (an interpreted one
  // is returned as it is). Its settings need an interpreter and a physical map section (the
  // interpreter's pieces are what the physical map will build). SettingsError, GenerationError.
  Dungeon Interpret(const Dungeon& dungeon);
  // Generate, then Interpret.
  Dungeon Interpret(const Settings& settings);

  // Places every piece of the dungeon (interpreted first when it is virtual) and streams each to
  // sink. Returns the interpreted dungeon the build used. SettingsError, GenerationError.
  Dungeon Build(const Dungeon& dungeon, PieceSink& sink);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvane
