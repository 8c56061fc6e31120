/*
 * Works out where GUI commands land, how large their text is, which button lies under a point and
 * in which order commands are painted. The functions keep no state between calls. TopmostButtonAt
 * and PaintOrder settle depth and ties the same way, so the button that takes a click is the one
 * painted last at that point.
 */
#include "engine/desktop/gui_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::desktop {

Rect ScreenRect(const GuiCommand& c) {
  // A matrix that scales x by -2 maps 10 to 30 onto -20 to -60; the result then starts at -60 with
  // width 40.
  const Vector3 a = c.matrix.MultiplyPoint({c.rect.x, c.rect.y, 0});
  const Vector3 b = c.matrix.MultiplyPoint({c.rect.xMax(), c.rect.yMax(), 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float TextScale(const GuiCommand& c) {
  // Combining both terms keeps the scale under a rotation: 0.6 and 0.8 still give 1.
  const float s = std::sqrt(c.matrix.m[0][1] * c.matrix.m[0][1] + c.matrix.m[1][1] * c.matrix.m[1][1]);
  return std::isfinite(s) ? s : 1.0f;
}

float TextPixelSize(const GuiCommand& c) {
  const float base = c.style.fontSize > 0 ? static_cast<float>(c.style.fontSize) : 14.0f;
  // An unset font size at scale 2.5 gives 14 * 2.5 = 35 pixels.
  const float size = base * TextScale(c);
  return std::isfinite(size) ? std::clamp(size, 1.0f, 512.0f) : 14.0f;
}

std::optional<ButtonIdentity> TopmostButtonAt(const std::vector<GuiCommand>& pass, float x, float y) {
  std::optional<ButtonIdentity> hit;
  int hitDepth = 0;
  std::vector<std::pair<std::string, int>> seen;  // text -> buttons with it so far
  for (const GuiCommand& c : pass) {
    if (c.kind != GuiCommandKind::Button) continue;
    auto count = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == c.text; });
    if (count == seen.end()) count = seen.insert(seen.end(), {c.text, 0});
    // Counted before the hit test, so buttons away from the point also advance the ordinal.
    const int ordinal = count->second++;
    // With depths 5, 2 and 2 all covering the point, the third button wins, because an equal depth
    // replaces the earlier hit.
    if (ScreenRect(c).Contains(x, y) && (!hit || c.depth <= hitDepth)) {
      hit = ButtonIdentity{c.text, ordinal};
      hitDepth = c.depth;
    }
  }
  return hit;
}

std::vector<std::size_t> PaintOrder(const std::vector<GuiCommand>& pass) {
  std::vector<std::size_t> order(pass.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort must be stable to keep call order among equal depths: depths 0, 5, 0 give the order
  // 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pass[a].depth > pass[b].depth; });
  return order;
}

TextPosition AlignText(const Rect& r, float w, float h, TextAnchor anchor, float padding) {
  // For x 10, width 100, text width 40 and padding 4, left is 14, right is 66 and centreX is 40.
  // Centring ignores the padding.
  const float left = r.x + padding, right = r.xMax() - padding - w, centreX = r.x + (r.width - w) / 2;
  const float top = r.y + padding, bottom = r.yMax() - padding - h, centreY = r.y + (r.height - h) / 2;
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return {left, top};
    case TextAnchor::UpperCenter:
      return {centreX, top};
    case TextAnchor::UpperRight:
      return {right, top};
    case TextAnchor::MiddleLeft:
      return {left, centreY};
    case TextAnchor::MiddleCenter:
      return {centreX, centreY};
    case TextAnchor::MiddleRight:
      return {right, centreY};
    case TextAnchor::LowerLeft:
      return {left, bottom};
    case TextAnchor::LowerCenter:
      return {centreX, bottom};
    case TextAnchor::LowerRight:
      return {right, bottom};
  }
  return {left, top};
}

std::vector<TextOffset> OutlineOffsets(const GuiStyle& style, float textPixels) {
  if (style.outlineColor.a == 0) return {};
  // Text of 14 or 20 pixels gets a distance of 1, and 28 pixels gets 2.
  const float d = std::max(1.0f, std::round(textPixels / 14.0f));
  std::vector<TextOffset> ring;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) ring.push_back({d * static_cast<float>(dx), d * static_cast<float>(dy)});
  return ring;
}

}  // namespace engine::desktop
