#pragma once

// Axis-aligned rectangle (x, y, width, height); in GUI space y grows downwards.

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Edges at x and y are inside, edges at xMax and yMax are not, so neighbouring
  // rectangles never both contain a point.
  constexpr bool Contains(float px, float py) const {
    return px >= x && px < xMax() && py >= y && py < yMax();
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
