#include "apps/korvane/range_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/truetype_text.h"
#include "base/atomic_file_writer.h"

namespace korvane_tool {
namespace {

using engine::Color32;
using engine::Image;

// The cells of one CSV line (RFC 4180 quoting within the line).
std::vector<std::string> CsvCells(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

// A batch's line is a few hundred bytes; a longer one is no batch CSV (or an endless file such as
// /dev/zero) and is refused rather than read into memory.
constexpr std::size_t kMaxLineBytes = 1 << 20;

// The next line without its line feed; false at the end. Sets tooLong past kMaxLineBytes.
bool NextLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  for (int c = in.get(); c != EOF; c = in.get()) {
    if (c == '\n') return true;
    line += static_cast<char>(c);
    if (line.size() > kMaxLineBytes) {
      tooLong = true;
      return false;
    }
  }
  return !line.empty();
}

std::optional<double> Number(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

struct Axis {
  std::string name;
  double lo = 0;
  double hi = 1;
  int bins = 1;
  // One bin per whole value: the ticks go on the values, at the bins' middles.
  bool perValue = false;
  std::vector<double> Ticks() const {
    std::vector<double> ticks;
    if (!perValue) {
      for (int k = 0; k <= 4; ++k) ticks.push_back(lo + (hi - lo) * k / 4);
      return ticks;
    }
    const int every = (bins + 9) / 10;
    for (int k = 0; k < bins; k += every) ticks.push_back(lo + 0.5 + k);
    return ticks;
  }
  int Bin(double v) const {
    const int b = static_cast<int>(std::floor((v - lo) / (hi - lo) * bins));
    return std::clamp(b, 0, bins - 1);
  }
};

Axis AxisOf(const std::string& name, const std::vector<double>& values, int bins) {
  Axis a;
  a.name = name;
  const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
  const bool whole = std::all_of(values.begin(), values.end(), [](double v) { return v == std::floor(v); });
  if (whole && *mx - *mn + 1 <= bins) {
    a.lo = *mn - 0.5;
    a.hi = *mx + 0.5;
    a.bins = static_cast<int>(*mx - *mn + 1);
    a.perValue = true;
  } else if (whole) {
    // Bins of a whole number of values each, so no bin holds one value more than its neighbour.
    const double width = std::ceil((*mx - *mn + 1) / bins);
    a.lo = *mn - 0.5;
    a.bins = static_cast<int>(std::ceil((*mx - *mn + 1) / width));
    a.hi = a.lo + a.bins * width;
  } else if (*mx > *mn) {
    a.lo = *mn;
    a.hi = *mx;
    a.bins = bins;
  } else {
    a.lo = *mn - 0.5;
    a.hi = *mx + 0.5;
    a.bins = 1;
  }
  return a;
}

// A perceptually even scale from dark blue through green to yellow (viridis' ends and middle).
Color32 Heat(double t) {
  static const Color32 stops[] = {
      {68, 1, 84, 255}, {59, 82, 139, 255}, {33, 145, 140, 255}, {94, 201, 98, 255}, {253, 231, 37, 255}};
  t = std::clamp(t, 0.0, 1.0) * 4.0;
  const int i = std::min(3, static_cast<int>(t));
  const double f = t - i;
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
  };
  return {mix(stops[i].r, stops[i + 1].r), mix(stops[i].g, stops[i + 1].g), mix(stops[i].b, stops[i + 1].b),
          255};
}

void Fill(Image& image, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) image.SetPixel(x, y, c);
}

std::string Tick(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", std::abs(v) < 1e-12 ? 0.0 : v);
  return text;
}

constexpr int kWidth = 900, kHeight = 700;
constexpr int kLeft = 110, kTop = 60, kRight = kWidth - 160, kBottom = kHeight - 90;
constexpr Color32 kInk{20, 20, 20, 255}, kPaper{255, 255, 255, 255}, kEmpty{240, 240, 240, 255};

Image Draw(const TrueTypeText& font, const Axis& x, const Axis& y,
           const std::vector<std::pair<double, double>>& points) {
  std::vector<int> counts(static_cast<std::size_t>(x.bins * y.bins), 0);
  for (const auto& [vx, vy] : points) ++counts[static_cast<std::size_t>(y.Bin(vy) * x.bins + x.Bin(vx))];
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  Image image(kWidth, kHeight, kPaper);
  const auto px = [&](double v) {
    return kLeft + static_cast<int>(std::lround((v - x.lo) / (x.hi - x.lo) * (kRight - kLeft)));
  };
  const auto py = [&](double v) {
    return kBottom - static_cast<int>(std::lround((v - y.lo) / (y.hi - y.lo) * (kBottom - kTop)));
  };
  Fill(image, kLeft, kTop, kRight, kBottom, kEmpty);
  for (int j = 0; j < y.bins; ++j) {
    for (int i = 0; i < x.bins; ++i) {
      const int n = counts[static_cast<std::size_t>(j * x.bins + i)];
      if (n == 0) continue;
      const double bx = (x.hi - x.lo) / x.bins, by = (y.hi - y.lo) / y.bins;
      Fill(image, px(x.lo + i * bx), py(y.lo + (j + 1) * by), px(x.lo + (i + 1) * bx), py(y.lo + j * by),
           Heat(static_cast<double>(n) / most));
    }
  }
  // Axes with their ticks, labelled with their values.
  Fill(image, kLeft - 2, kTop, kLeft, kBottom + 2, kInk);
  Fill(image, kLeft - 2, kBottom, kRight, kBottom + 2, kInk);
  for (const double vx : x.Ticks()) {
    Fill(image, px(vx) - 1, kBottom + 2, px(vx) + 1, kBottom + 9, kInk);
    const std::string tx = Tick(vx);
    font.Draw(image, px(vx) - font.Width(tx, 16) / 2, kBottom + 12, tx, 16, kInk);
  }
  for (const double vy : y.Ticks()) {
    Fill(image, kLeft - 9, py(vy) - 1, kLeft - 2, py(vy) + 1, kInk);
    const std::string ty = Tick(vy);
    font.Draw(image, kLeft - 13 - font.Width(ty, 16), py(vy) - 9, ty, 16, kInk);
  }
  font.Draw(image, (kLeft + kRight - font.Width(x.name, 20)) / 2, kBottom + 44, x.name, 20, kInk);
  font.DrawUpwards(image, 18, (kTop + kBottom - font.Width(y.name, 20)) / 2, y.name, 20, kInk);
  const std::string title = "Expressive range of " + std::to_string(points.size()) + " seeds";
  font.Draw(image, (kLeft + kRight - font.Width(title, 22)) / 2, 18, title, 22, kInk);
  // The colour scale: seeds per bin, from one at the bottom to the most at the top.
  const int barLeft = kRight + 40, barRight = barLeft + 24;
  for (int yy = kTop; yy < kBottom; ++yy)
    Fill(image, barLeft, yy, barRight, yy + 1,
         Heat(static_cast<double>(kBottom - 1 - yy) / (kBottom - kTop - 1)));
  font.Draw(image, barRight + 8, kTop - 8, std::to_string(most), 16, kInk);
  font.Draw(image, barRight + 8, kBottom - 10, "1", 16, kInk);
  font.DrawUpwards(image, barRight + 30, (kTop + kBottom - font.Width("seeds per bin", 16)) / 2,
                   "seeds per bin", 16, kInk);
  return image;
}

}  // namespace

int RunRangeCommand(const RangeOptions& options, std::ostream& out, std::ostream& err) {
  const std::string file = options.csv.string();
  std::ifstream in(options.csv, std::ios::binary);
  if (!in) {
    err << "korvane: " << file << ": cannot be opened for reading\n";
    return kExitBadSettings;
  }
  std::string line;
  bool tooLong = false;
  const auto refuseLong = [&](std::size_t at) {
    err << "korvane: " << file << ": line " << at << " is longer than " << kMaxLineBytes
        << " bytes, not a batch's CSV\n";
    return kExitBadSettings;
  };
  if (!NextLine(in, line, tooLong)) {
    if (tooLong) return refuseLong(1);
    err << "korvane: " << file << ": empty, expected the header of korvane batch --format csv\n";
    return kExitBadSettings;
  }
  const std::vector<std::string> header = CsvCells(line);
  const auto column = [&](const std::string& name) -> std::optional<std::size_t> {
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) return std::nullopt;
    return static_cast<std::size_t>(it - header.begin());
  };
  const auto cx = column(options.x), cy = column(options.y);
  if (!cx || !cy) {
    std::string known;
    for (const std::string& h : header) known += (known.empty() ? "" : ", ") + h;
    err << "korvane: " << file << ": no column \"" << (!cx ? options.x : options.y) << "\"; its columns are "
        << known << "\n";
    return kExitBadSettings;
  }
  std::vector<std::pair<double, double>> points;
  std::size_t without = 0, row = 1;
  while (NextLine(in, line, tooLong)) {
    ++row;
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> cells = CsvCells(line);
    const std::string vx = *cx < cells.size() ? cells[*cx] : "", vy = *cy < cells.size() ? cells[*cy] : "";
    if (vx.empty() || vy.empty()) {
      ++without;
      continue;
    }
    const auto nx = Number(vx), ny = Number(vy);
    if (!nx || !ny) {
      err << "korvane: " << file << ": line " << row << ": column \"" << (!nx ? options.x : options.y)
          << "\" holds \"" << (!nx ? vx : vy) << "\", not a number\n";
      return kExitBadSettings;
    }
    points.emplace_back(*nx, *ny);
  }
  if (tooLong) return refuseLong(row + 1);
  if (points.empty()) {
    err << "korvane: " << file << ": no row with values of both " << options.x << " and " << options.y
        << "\n";
    return kExitBadSettings;
  }
  std::string problem;
  const std::optional<TrueTypeText> font = TrueTypeText::Load(problem);
  if (!font) {
    err << "korvane: " << problem << "\n";
    return kExitOutputFailed;
  }
  std::vector<double> xs, ys;
  for (const auto& [a, b] : points) {
    xs.push_back(a);
    ys.push_back(b);
  }
  const Image image =
      Draw(*font, AxisOf(options.x, xs, options.bins), AxisOf(options.y, ys, options.bins), points);
  try {
    WritePng(options.png, image);
  } catch (const base::OutputFileError& e) {
    err << "korvane: " << e.what() << "\n";
    return kExitOutputFailed;
  }
  out << "korvane: drew " << points.size() << " seeds into " << options.png.string();
  if (without) out << " (" << without << " rows without both values left out)";
  out << "\n";
  return kExitSuccess;
}

}  // namespace korvane_tool
