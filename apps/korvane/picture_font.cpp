#include "apps/korvane/picture_font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>

#include "apps/korvane/truetype_text.h"

namespace korvane_tool {
namespace {

struct LoadedFont {
  std::optional<TrueTypeText> text;
  std::string problem;
};

const LoadedFont& Font() {
  static LoadedFont font;
  static std::once_flag once;
  std::call_once(once, [] { font.text = TrueTypeText::Load(font.problem); });
  return font;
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

const std::string& FontMissing() { return Font().problem; }

int TextWidth(const std::string& text, int pixelHeight) {
  const LoadedFont& font = Font();
  if (!font.text) return static_cast<int>(text.size()) * 4 * DotOf(pixelHeight);
  return font.text->Width(text, static_cast<float>(pixelHeight));
}

void DrawText(engine::Image& image, int left, int top, const std::string& text, int pixelHeight,
              engine::Color32 color) {
  const LoadedFont& font = Font();
  if (font.text) return font.text->Draw(image, left, top, text, static_cast<float>(pixelHeight), color);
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
}

void FillRect(engine::Image& image, int left, int top, int width, int height, engine::Color32 color) {
  for (int y = std::max(0, top); y < std::min(image.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(image.width, left + width); ++x) image.SetPixel(x, y, color);
}

}  // namespace korvane_tool
