/*
 * Builds the colour legend of a PNG and draws it in a strip below the picture. The entries come
 * either from the fixed list of storey colours or from the piece types found in the storeys.
 * WithLegendStrip takes either list, first works out a place for each entry, then sizes the new
 * image and draws a swatch and the name with a small built-in font. All layout sizes derive from
 * the font scale, so the width estimate and the drawing have to use the same constants.
 */
#include "apps/korvane/picture_legend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "apps/korvane/piece_picture.h"
#include "apps/korvane/storey_picture.h"

namespace korvane_tool {
namespace {

using engine::Color32;

// 3 x 5 glyphs, one row per string, '#' set.
struct Glyph {
  char c;
  // Drawing reads three characters from each of the five rows, so a shorter string would be read
  // past its end.
  std::array<const char*, 5> rows;
};

// Letters are stored in upper case only, as GlyphOf converts before it searches. A new lower-case
// entry would never match.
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

constexpr int kScale = 2;                // each font pixel is 2 x 2
constexpr int kGlyphWidth = 4 * kScale;  // 3 columns and a gap
constexpr int kLineHeight = 9 * kScale;  // 5 rows and room around the swatch
// 10 pixels, the same as the height of a glyph (5 rows of 2), so swatch and text line up when they
// share a top edge.
constexpr int kSwatch = 5 * kScale;
constexpr Color32 kStrip{32, 32, 32, 255};
constexpr Color32 kText{235, 235, 235, 255};

const Glyph* GlyphOf(char c) {
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can hold.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == upper) return &g;
  return nullptr;  // a space or a sign without glyph leaves a gap
}

void Fill(engine::Image& image, int x0, int y0, int w, int h, Color32 color) {
  // Clipped to the image on all sides, so callers may pass rectangles that reach over an edge.
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) image.SetPixel(x, y, color);
}

int EntryWidth(const LegendEntry& entry) {
  // Swatch, gap, text, then three glyph widths as the space before the next entry. For "door" that
  // is 10 + 8 + 32 + 24 = 74 pixels.
  return kSwatch + kGlyphWidth + static_cast<int>(entry.name.size()) * kGlyphWidth + 3 * kGlyphWidth;
}

}  // namespace

std::vector<LegendEntry> StoreyLegend() {
  namespace c = storey_colors;
  return {{c::kCorridorFloor, "corridor floor"},
          {c::kRoomFloor, "room floor"},
          {c::kCorridorWall, "corridor wall"},
          {c::kRoomWall, "room wall"},
          {c::kDoor, "door"},
          {c::kRock, "rock"},
          {c::kEntrance, "entrance"},
          {c::kExit, "exit"}};
}

std::vector<LegendEntry> PieceLegend(
    const std::vector<std::shared_ptr<DungeonGenerator::VirtualMap>>& storeys) {
  // The set drops repeated types and orders the legend by the numeric value of the type, so the
  // order does not depend on where pieces lie in the map.
  std::set<int> kinds;
  for (const auto& map : storeys)
    for (std::int32_t x = 0; x < map->Width(); ++x)
      for (std::int32_t y = 0; y < map->Height(); ++y) {
        // The cell view must outlive the walk over its pieces.
        const DungeonGenerator::CellPtr cell = map->GetCell(x, y);
        for (const auto& instance : cell->GetCellInstances()) kinds.insert(static_cast<int>(instance->type));
      }
  std::vector<LegendEntry> entries;
  for (const int kind : kinds) {
    const auto type = static_cast<DungeonGenerator::CellType>(kind);
    entries.push_back({PieceColor(type), std::string(DungeonGenerator::CellTypeName(type))});
  }
  return entries;
}

engine::Image WithLegendStrip(const engine::Image& picture, const std::vector<LegendEntry>& entries) {
  int widest = 0;
  for (const LegendEntry& entry : entries) widest = std::max(widest, EntryWidth(entry));
  // Wide enough for the longest entry even under a narrow picture, and never 0, even with an empty
  // picture and no entries.
  const int width = std::max({picture.width, widest, 1});
  // Lay the entries out in rows that fit the width.
  std::vector<std::pair<int, int>> places;
  int x = kGlyphWidth, row = 0;
  for (const LegendEntry& entry : entries) {
    // The second condition keeps the first entry of a row where it is, since moving it would only
    // leave an empty row. With a width of 200, "room wall" (114 wide) starts at 8 and moves x to
    // 122; "door" still fits, as 122 + 74 is 196, and the next "rock" wraps. An entry as wide as
    // the image passes the edge only with its trailing space.
    if (x + EntryWidth(entry) > width && x > kGlyphWidth) {
      x = kGlyphWidth;
      ++row;
    }
    places.push_back({x, row});
    x += EntryWidth(entry);
  }
  // row is the index of the last row, hence the 1. Without entries the strip has no height at all;
  // two rows add 2 * 18 + 8 = 44 pixels.
  const int rows = entries.empty() ? 0 : row + 1;
  engine::Image result(width, picture.height + rows * kLineHeight + (rows ? kGlyphWidth : 0));
  // Filled before the picture is copied in, so the area to the right of a picture narrower than
  // the legend gets the strip colour too.
  Fill(result, 0, 0, result.width, result.height, kStrip);
  for (int y = 0; y < picture.height; ++y)
    for (int px = 0; px < picture.width; ++px) result.SetPixel(px, y, picture.GetPixel(px, y));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int left = places[i].first;
    // Half a glyph width is left free above the first row: it starts 4 pixels below the picture
    // and the second one 22 pixels below.
    const int top = picture.height + kGlyphWidth / 2 + places[i].second * kLineHeight;
    Fill(result, left, top, kSwatch, kSwatch, entries[i].color);
    int gx = left + kSwatch + kGlyphWidth;
    for (const char ch : entries[i].name) {
      if (const Glyph* glyph = GlyphOf(ch)) {
        for (int r = 0; r < 5; ++r)
          for (int col = 0; col < 3; ++col)
            if (glyph->rows[r][col] == '#')
              Fill(result, gx + col * kScale, top + r * kScale, kScale, kScale, kText);
      }
      // Advances for characters without a glyph as well, which makes spaces visible and keeps the
      // text as long as EntryWidth assumed.
      gx += kGlyphWidth;
    }
  }
  return result;
}

}  // namespace korvane_tool
