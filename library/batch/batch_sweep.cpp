#include "library/batch/batch_sweep.h"

#include <charconv>
#include <cmath>

#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

// More points than this in one sweep is no study one runs; refused so the counts cannot overflow.
constexpr std::int64_t kMaxSweepValues = std::int64_t{1} << 31;

bool Number(const std::string& text, double& value, bool& whole) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) return false;
  whole = text.find_first_of(".eE") == std::string::npos;
  return true;
}

}  // namespace

nlohmann::ordered_json SweepAxis::ValueAt(std::int64_t i) const {
  const double v = from + static_cast<double>(i) * step;
  if (whole) return static_cast<std::int64_t>(std::llround(v));
  return v;
}

std::optional<SweepAxis> ParseSweep(const std::string& text, std::string& problem) {
  const auto fail = [&](const std::string& why) {
    problem = "--sweep: " + why + ", found \"" + text + "\"";
    return std::nullopt;
  };
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return fail("expected KEY=A..B or KEY=A..B:STEP");
  SweepAxis axis;
  axis.key = text.substr(0, equals);
  std::size_t start = 0;
  while (true) {
    const auto dot = axis.key.find('.', start);
    const std::string part =
        axis.key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty()) return fail("KEY must be a dotted settings key such as generator.MapWidth");
    axis.path.push_back(part);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  const std::string range = text.substr(equals + 1);
  const auto dots = range.find("..");
  if (dots == std::string::npos) return fail("expected KEY=A..B or KEY=A..B:STEP");
  const auto colon = range.find(':', dots + 2);
  const std::string a = range.substr(0, dots);
  const std::string b =
      range.substr(dots + 2, colon == std::string::npos ? std::string::npos : colon - dots - 2);
  double from = 0, to = 0, step = 1;
  bool wholeA = true, wholeB = true, wholeStep = true;
  if (!Number(a, from, wholeA) || !Number(b, to, wholeB) ||
      (colon != std::string::npos && !Number(range.substr(colon + 1), step, wholeStep)))
    return fail("A, B and STEP must be numbers");
  if (from > to) return fail("A must not be greater than B");
  if (!(step > 0)) return fail("STEP must be greater than 0");
  // A hair of tolerance so that 0..1:0.1 ends at 1 despite the decimals' rounding.
  const double steps = std::floor((to - from) / step + 1e-9);
  if (steps + 1 > static_cast<double>(kMaxSweepValues))
    return fail("more than " + std::to_string(kMaxSweepValues) + " values");
  axis.from = from;
  axis.step = step;
  axis.count = static_cast<std::int64_t>(steps) + 1;
  axis.whole = wholeA && wholeB && wholeStep;
  return axis;
}

std::optional<std::vector<SweepAxis>> ParseSweeps(const std::vector<std::string>& texts,
                                                  std::string& problem) {
  std::vector<SweepAxis> axes;
  for (const std::string& text : texts) {
    auto axis = ParseSweep(text, problem);
    if (!axis) return std::nullopt;
    for (const SweepAxis& other : axes)
      if (other.key == axis->key) {
        problem = "--sweep: " + axis->key + " is swept twice";
        return std::nullopt;
      }
    axes.push_back(std::move(*axis));
  }
  return axes;
}

std::optional<std::int64_t> CheckedSweepPoints(const std::vector<SweepAxis>& axes, std::string& problem) {
  std::int64_t points = 1;
  for (const SweepAxis& axis : axes) {
    if (points > (std::int64_t{1} << 40) / axis.count) {
      problem = "--sweep: the sweeps' product of values is larger than 2^40";
      return std::nullopt;
    }
    points *= axis.count;
  }
  return points;
}

std::vector<std::vector<std::int64_t>> CheckedPoints(const std::vector<SweepAxis>& axes) {
  std::vector<std::vector<std::int64_t>> points;
  for (std::size_t k = 0; k <= axes.size(); ++k) {
    std::vector<std::int64_t> point(axes.size(), 0);
    if (k > 0) point[k - 1] = axes[k - 1].count - 1;
    points.push_back(std::move(point));
  }
  return points;
}

std::vector<std::int64_t> SweepPoint(const std::vector<SweepAxis>& axes, std::int64_t index) {
  std::vector<std::int64_t> point(axes.size(), 0);
  for (std::size_t k = axes.size(); k-- > 0;) {
    point[k] = index % axes[k].count;
    index /= axes[k].count;
  }
  return point;
}

std::int64_t SweepPoints(const std::vector<SweepAxis>& axes) {
  std::int64_t n = 1;
  for (const SweepAxis& a : axes) n *= a.count;
  return n;
}

std::string SweptSettingsText(const std::string& text, const std::string& file,
                              const std::vector<SweepAxis>& axes, const std::vector<std::int64_t>& point) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  // Text that is no JSON object is left for the settings reader to refuse in its own words.
  if (!json.is_object()) return text;
  for (std::size_t k = 0; k < axes.size(); ++k) {
    nlohmann::ordered_json* at = &json;
    std::string section;
    for (std::size_t i = 0; i + 1 < axes[k].path.size(); ++i) {
      const std::string& part = axes[k].path[i];
      section += (section.empty() ? "" : ".") + part;
      if (!at->contains(part)) (*at)[part] = nlohmann::ordered_json::object();
      at = &(*at)[part];
      if (!at->is_object())
        throw SettingsError(file, section, "is not a section, so --sweep " + axes[k].key + " cannot set it");
    }
    (*at)[axes[k].path.back()] = axes[k].ValueAt(point[k]);
  }
  return json.dump();
}

}  // namespace korvane_tool
