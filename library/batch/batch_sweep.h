#pragma once

// korvane batch --sweep KEY=A..B[:STEP]: one settings value per step from A to B (both included
// when B is on a step), STEP 1 unless given. KEY is a dotted settings key as the settings
// reader's messages name it ("generator.MapWidth", "virtualMapGenerator.maxRooms"). Values are
// whole numbers when A, B and STEP all are, decimals otherwise. Several sweeps run their cartesian
// product, the first sweep outermost.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvane_tool {

struct SweepAxis {
  std::string key;
  std::vector<std::string> path;
  double from = 0;
  double step = 1;
  std::int64_t count = 1;
  bool whole = true;
  // The i-th value (0 <= i < count).
  nlohmann::ordered_json ValueAt(std::int64_t i) const;
};

// nullopt with the reason in problem for text that is not KEY=A..B[:STEP] with A <= B and STEP > 0.
std::optional<SweepAxis> ParseSweep(const std::string& text, std::string& problem);

// The axes of several --sweep texts in their order; nullopt with the reason for a text ParseSweep
// refuses or a key swept twice.
std::optional<std::vector<SweepAxis>> ParseSweeps(const std::vector<std::string>& texts,
                                                  std::string& problem);

// The number of points of the product; nullopt with the reason past 2^40, more than any study runs
// (so no count of points times seeds overflows).
std::optional<std::int64_t> CheckedSweepPoints(const std::vector<SweepAxis>& axes, std::string& problem);

// The points whose settings are checked before a batch runs, in that order: every axis at its first
// value, then for each axis in turn its last value with the others at their first.
std::vector<std::vector<std::int64_t>> CheckedPoints(const std::vector<SweepAxis>& axes);

// One point of the product: the index of each axis' value.
std::vector<std::int64_t> SweepPoint(const std::vector<SweepAxis>& axes, std::int64_t index);
// The number of points of the product (1 without axes); CheckedSweepPoints bounds it.
std::int64_t SweepPoints(const std::vector<SweepAxis>& axes);

// The settings text with each axis' key set to its value at the point; SettingsError (naming
// file and key) when a key's section is not an object.
std::string SweptSettingsText(const std::string& text, const std::string& file,
                              const std::vector<SweepAxis>& axes, const std::vector<std::int64_t>& point);

}  // namespace korvane_tool
