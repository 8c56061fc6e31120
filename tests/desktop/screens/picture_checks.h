#pragma once

// Judges screenshots the way screenshot_check does for the smoke test: a picture is blank when
// one colour covers nearly all of it or it has hardly any colours; two pictures differ when more
// than a hundredth of their pixels changed clearly.

#include <cstdlib>
#include <map>

#include "engine/image.h"
#include "engine/rect.h"

namespace engine::desktop::testing {

inline bool IsBlank(const Image& image) {
  const long count = static_cast<long>(image.width) * image.height;
  if (count <= 0) return true;
  std::map<unsigned, long> colours;
  for (long i = 0; i < count; ++i) {
    const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(i) * 4];
    ++colours[(p[0] << 16) | (p[1] << 8) | p[2]];
  }
  long commonest = 0;
  for (const auto& [colour, n] : colours) commonest = n > commonest ? n : commonest;
  return colours.size() < 8 || commonest > count * 99 / 100;
}

// The share (0 to 1) of pixels whose colour changed by more than 24 over the three channels.
inline double ChangedShare(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.Empty()) return 1;
  long changed = 0;
  const long count = static_cast<long>(a.width) * a.height;
  for (long i = 0; i < count; ++i) {
    const std::size_t o = static_cast<std::size_t>(i) * 4;
    const int d = std::abs(a.rgba[o] - b.rgba[o]) + std::abs(a.rgba[o + 1] - b.rgba[o + 1]) +
                  std::abs(a.rgba[o + 2] - b.rgba[o + 2]);
    if (d > 24) ++changed;
  }
  return static_cast<double>(changed) / static_cast<double>(count);
}

struct RegionStats {
  int colours = 0;  // distinct colours
  double red = 0;   // mean of each channel, 0 to 255
  double green = 0;
  double blue = 0;
};

// Over the pixels of the rectangle (in pixels, clipped to the image).
inline RegionStats StatsOf(const Image& image, Rect r) {
  RegionStats s;
  std::map<unsigned, int> colours;
  long n = 0;
  for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(image.height, static_cast<int>(r.yMax()));
       ++y)
    for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(image.width, static_cast<int>(r.xMax()));
         ++x) {
      const Color32 c = image.GetPixel(x, y);
      ++colours[(c.r << 16) | (c.g << 8) | c.b];
      s.red += c.r;
      s.green += c.g;
      s.blue += c.b;
      ++n;
    }
  if (n > 0) {
    s.red /= static_cast<double>(n);
    s.green /= static_cast<double>(n);
    s.blue /= static_cast<double>(n);
  }
  s.colours = static_cast<int>(colours.size());
  return s;
}

}  // namespace engine::desktop::testing
