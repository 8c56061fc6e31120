#pragma once

// The regression corpus: a fixed sweep of settings files over every generator kind and
// algorithm, every interpreter and renderer kind, every plane, one to four storeys, sizes 1 to
// 64 and a few large ones with rooms, plus the game's twenty levels. The sweep draws from its own
// small generator (never the dungeon's random source, never a standard distribution whose
// mapping differs between libraries), so it is the same list everywhere.

#include <string>
#include <vector>

namespace korvane_corpus {

struct CorpusCase {
  // Unique; the table's key.
  std::string name;
  // The settings file's text.
  std::string settings;
  // Larger than 64 x 64: the slow part of the corpus.
  bool large = false;
};

std::vector<CorpusCase> CorpusCases();

}  // namespace korvane_corpus
