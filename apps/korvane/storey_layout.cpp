#include "apps/korvane/storey_layout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "apps/korvane/picture_font.h"
#include "apps/korvane/storey_picture.h"

namespace korvane_tool {
namespace {

using DungeonGenerator::CellLocation;
using DungeonGenerator::VirtualMap;

constexpr engine::Color32 kFrame{24, 24, 24, 255};
constexpr engine::Color32 kLabel{225, 225, 225, 255};
constexpr engine::Color32 kGridLine{255, 255, 255, 70};
constexpr int kGridStep = 10;

void BlendPixel(engine::Image& image, int x, int y, engine::Color32 over) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const engine::Color32 under = image.GetPixel(x, y);
  const auto mix = [&](std::uint8_t u, std::uint8_t o) {
    return static_cast<std::uint8_t>((o * over.a + u * (255 - over.a) + 127) / 255);
  };
  image.SetPixel(x, y, {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), under.a});
}

void DrawGrid(engine::Image& image, const StoreyLayout& layout, std::size_t storey, const VirtualMap& map) {
  const int s = layout.pixelsPerCell;
  if (s * kGridStep < 6) return;  // lines closer than that would only darken the picture
  const int top = layout.CellTop(map.Height() - 1);
  const int bottom = layout.CellTop(0) + s;
  const int left = layout.CellLeft(storey, 0);
  const int right = layout.CellLeft(storey, map.Width());
  for (int x = kGridStep; x < map.Width(); x += kGridStep)
    for (int y = top; y < bottom; ++y) BlendPixel(image, layout.CellLeft(storey, x), y, kGridLine);
  for (int y = kGridStep; y < map.Height(); y += kGridStep)
    for (int x = left; x < right; ++x) BlendPixel(image, x, layout.CellTop(y - 1), kGridLine);
}

void DrawCoordinates(engine::Image& image, const StoreyLayout& layout, std::size_t storey,
                     const VirtualMap& map) {
  const int s = layout.pixelsPerCell;
  const int labelTop = (layout.margin - kLabelPixels) / 2;
  int freeFrom = layout.CellLeft(storey, 0) - layout.margin / 2;
  for (int x = 0; x < map.Width(); x += kGridStep) {
    const std::string text = std::to_string(x);
    const int width = TextWidth(text, kLabelPixels);
    const int left = layout.CellLeft(storey, x) + s / 2 - width / 2;
    if (left < freeFrom) continue;  // too close to the last label
    DrawText(image, left, labelTop, text, kLabelPixels, kLabel);
    freeFrom = left + width + kLabelPixels / 2;
  }
  const std::string title = "storey " + std::to_string(map.storey_number);
  DrawText(image, layout.CellLeft(storey, 0), layout.CellTop(0) + s + (layout.margin - kLabelPixels) / 2,
           title, kLabelPixels, kLabel);
  if (storey != 0) return;
  int freeBelow = layout.height;
  for (int y = 0; y < map.Height(); y += kGridStep) {
    const std::string text = std::to_string(y);
    const int top = layout.CellTop(y) + s / 2 - kLabelPixels / 2;
    if (top + kLabelPixels > freeBelow) continue;
    DrawText(image, layout.margin - 4 - TextWidth(text, kLabelPixels), top, text, kLabelPixels, kLabel);
    freeBelow = top - kLabelPixels / 4;
  }
}

void DrawRing(engine::Image& image, int left, int top, int size, engine::Color32 color) {
  const int pad = std::max(2, size / 4);
  const int width = std::max(2, size / 6);
  const int x0 = left - pad, y0 = top - pad, side = size + 2 * pad;
  FillRect(image, x0, y0, side, width, color);
  FillRect(image, x0, y0 + side - width, side, width, color);
  FillRect(image, x0, y0, width, side, color);
  FillRect(image, x0 + side - width, y0, width, side, color);
}

// A ring around the cell and its name on a dark plate above it (below it at the top edge).
void DrawMarker(engine::Image& image, const StoreyLayout& layout, std::size_t storey, CellLocation l,
                const std::string& name, engine::Color32 color) {
  const int s = layout.pixelsPerCell;
  const int left = layout.CellLeft(storey, l.x);
  const int top = layout.CellTop(l.y);
  DrawRing(image, left, top, s, color);
  const int pad = 3;
  const int width = TextWidth(name, kLabelPixels) + 2 * pad;
  const int height = kLabelPixels + 2 * pad;
  const int ring = std::max(2, s / 4);
  int plateTop = top - ring - height - 1;
  if (plateTop < 0) plateTop = top + s + ring + 1;
  const int plateLeft = std::clamp(left + s / 2 - width / 2, 0, std::max(0, image.width - width));
  FillRect(image, plateLeft, plateTop, width, height, {16, 16, 16, 255});
  FillRect(image, plateLeft, plateTop + height - 2, width, 2, color);
  DrawText(image, plateLeft + pad, plateTop + pad, name, kLabelPixels, {255, 255, 255, 255});
}

}  // namespace

int PictureMargin() {
  // Room for a four-digit row number at the left, and for a line of labels above and below; the
  // same for every picture, so that a storey's picture and the row of all storeys line up.
  return std::max(kLabelPixels + 10, TextWidth("0000", kLabelPixels) + 8);
}

StoreyLayout LayOutStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell) {
  StoreyLayout layout;
  layout.pixelsPerCell = std::max(1, pixelsPerCell);
  int cellsAcross = 0;
  for (const auto& map : storeys) {
    if (cellsAcross > 0) ++cellsAcross;
    layout.panelLeftCells.push_back(cellsAcross);
    cellsAcross += map->Width();
    layout.cellsUp = std::max(layout.cellsUp, map->Height());
  }
  layout.margin = PictureMargin();
  layout.width = std::max(1, cellsAcross) * layout.pixelsPerCell + 2 * layout.margin;
  layout.height = layout.cellsUp * layout.pixelsPerCell + 2 * layout.margin;
  return layout;
}

engine::Image PaintStoreys(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int pixelsPerCell,
                           const StoreyCellPainter& paint) {
  const StoreyLayout layout = LayOutStoreys(storeys, pixelsPerCell);
  const int s = layout.pixelsPerCell;
  engine::Image image(layout.width, layout.height, kFrame);
  FillRect(image, layout.margin, layout.margin, layout.width - 2 * layout.margin,
           layout.height - 2 * layout.margin, storey_colors::kBackground);
  for (std::size_t i = 0; i < storeys.size(); ++i) {
    const VirtualMap& map = *storeys[i];
    for (std::int32_t x = 0; x < map.Width(); ++x)
      for (std::int32_t y = 0; y < map.Height(); ++y)
        paint(image, map, CellLocation(x, y), layout.CellLeft(i, x), layout.CellTop(y), s);
    DrawGrid(image, layout, i, map);
  }
  for (std::size_t i = 0; i < storeys.size(); ++i) {
    const VirtualMap& map = *storeys[i];
    DrawCoordinates(image, layout, i, map);
    if (!map.LocationIsOutsideBounds(map.start))
      DrawMarker(image, layout, i, map.start, "entrance", storey_colors::kEntrance);
    if (!map.LocationIsOutsideBounds(map.end) && !(map.end == map.start))
      DrawMarker(image, layout, i, map.end, "exit", storey_colors::kExit);
  }
  return image;
}

int LargestSquareWithin(const std::vector<std::shared_ptr<VirtualMap>>& storeys, int maxSide, int largest) {
  std::int64_t width = 0;
  std::int64_t height = 1;
  for (const auto& map : storeys) {
    width += map->Width() + (width > 0 ? 1 : 0);
    height = std::max<std::int64_t>(height, map->Height());
  }
  const std::int64_t longest = std::max<std::int64_t>(std::max<std::int64_t>(width, height), 1);
  // Rounds down: 4096 / 600 gives 6. A layout longer than maxSide gives 0, which is raised to 1.
  return static_cast<int>(std::clamp<std::int64_t>(maxSide / longest, 1, largest));
}

}  // namespace korvane_tool
