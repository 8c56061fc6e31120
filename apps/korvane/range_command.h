#pragma once

// "korvane range CSV --x METRIC --y METRIC --png FILE": the expressive range of a batch (its
// CSV, from korvane batch --format csv): a 2D histogram of how many seeds fall in each bin of two
// metrics, with both axes, their ticks and names, and a colour scale of the counts. Rows without
// both values (failed seeds) are left out and counted. Whole-number metrics with few values get
// one bin per value.

#include <filesystem>
#include <ostream>
#include <string>

namespace korvane_tool {

struct RangeOptions {
  std::filesystem::path csv;
  std::string x;
  std::string y;
  std::filesystem::path png;
  int bins = 20;
};

// 0 when drawn, 2 for a CSV that cannot be read or lacks a column, 1 when the picture cannot be written.
int RunRangeCommand(const RangeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace korvane_tool
