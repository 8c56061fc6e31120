#include "apps/korvane/picture_font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace korvane_tool {
namespace {

constexpr std::array<const char*, 4> kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

struct LoadedFont {
  std::string file;
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  bool ready = false;
};

const LoadedFont& Font() {
  static LoadedFont font;
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* file : kFontFiles) {
      std::ifstream in(file, std::ios::binary);
      if (!in) continue;
      std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
      if (bytes.empty()) continue;
      font.bytes = std::move(bytes);
      if (stbtt_InitFont(&font.info, font.bytes.data(), stbtt_GetFontOffsetForIndex(font.bytes.data(), 0))) {
        font.file = file;
        font.ready = true;
        return;
      }
    }
    font.bytes.clear();
  });
  return font;
}

engine::Color32 Over(engine::Color32 under, engine::Color32 over, int coverage) {
  const int a = over.a * coverage / 255;
  const auto mix = [a](std::uint8_t u, std::uint8_t o) {
    return static_cast<std::uint8_t>((o * a + u * (255 - a) + 127) / 255);
  };
  return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), under.a};
}

void Blend(engine::Image& image, int x, int y, engine::Color32 color, int coverage) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage <= 0) return;
  image.SetPixel(x, y, Over(image.GetPixel(x, y), color, coverage));
}

// The stand-in: 3 x 5 glyphs, one row per string, '#' set; lower case drawn as capitals.
struct Glyph {
  char c;
  std::array<const char*, 5> rows;
};

constexpr Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
    {'_', {"...", "...", "...", "...", "###"}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
};

const Glyph* GlyphOf(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == upper) return &g;
  return nullptr;  // a space or a sign without glyph leaves a gap
}

// The pixel font's dot size for a line height: five dots and room above and below.
int DotOf(int pixelHeight) { return std::max(1, pixelHeight / 7); }

}  // namespace

const std::string& FontFileFound() { return Font().file; }

std::string FontSearchPlaces() {
  std::string places;
  for (const char* file : kFontFiles) places += (places.empty() ? "" : ", ") + std::string(file);
  return places;
}

int TextWidth(const std::string& text, int pixelHeight) {
  const LoadedFont& font = Font();
  if (!font.ready) return static_cast<int>(text.size()) * 4 * DotOf(pixelHeight);
  const float scale = stbtt_ScaleForPixelHeight(&font.info, static_cast<float>(pixelHeight));
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, static_cast<unsigned char>(text[i]), &advance, &bearing);
    width += advance * scale;
    if (i + 1 < text.size())
      width += scale * stbtt_GetCodepointKernAdvance(&font.info, static_cast<unsigned char>(text[i]),
                                                     static_cast<unsigned char>(text[i + 1]));
  }
  return static_cast<int>(std::ceil(width));
}

void DrawText(engine::Image& image, int left, int top, const std::string& text, int pixelHeight,
              engine::Color32 color) {
  const LoadedFont& font = Font();
  if (!font.ready) {
    const int dot = DotOf(pixelHeight);
    const int y0 = top + (pixelHeight - 5 * dot) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Glyph* glyph = GlyphOf(text[i]);
      if (!glyph) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (glyph->rows[static_cast<std::size_t>(row)][col] == '#')
            FillRect(image, left + (static_cast<int>(i) * 4 + col) * dot, y0 + row * dot, dot, dot, color);
    }
    return;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font.info, static_cast<float>(pixelHeight));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
  const int baseline = top + static_cast<int>(std::lround(ascent * scale));
  float pen = static_cast<float>(left);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int codepoint = static_cast<unsigned char>(text[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, codepoint, &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float shift = pen - std::floor(pen);
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(&font.info, scale, scale, shift, 0, codepoint, &w, &h, &xoff, &yoff);
    if (bitmap) {
      const int x0 = static_cast<int>(std::floor(pen)) + xoff;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Blend(image, x0 + x, baseline + yoff + y, color, bitmap[y * w + x]);
      stbtt_FreeBitmap(bitmap, nullptr);
    }
    pen += advance * scale;
    if (i + 1 < text.size())
      pen += scale *
             stbtt_GetCodepointKernAdvance(&font.info, codepoint, static_cast<unsigned char>(text[i + 1]));
  }
}

void FillRect(engine::Image& image, int left, int top, int width, int height, engine::Color32 color) {
  for (int y = std::max(0, top); y < std::min(image.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(image.width, left + width); ++x) image.SetPixel(x, y, color);
}

}  // namespace korvane_tool
