/*
 * Turns a fixed table of looks into small square images. A row gives a name, two colours, a
 * pattern and a mask of sides; DrawLook fills the image with the base colour and then paints over
 * it as the pattern asks. Later rectangles overwrite earlier ones, so the drawing order inside a
 * pattern matters. Nothing is kept between calls, so the same row gives the same picture each
 * time.
 */
#include "physical/default_assets_2d_looks.h"

#include <algorithm>

namespace DungeonGenerator::default_assets_2d {

namespace {

using engine::Color32;

// Surface colours are paired with a colour for their joints or markings. The column rows of walls,
// doors and the perimeter use the same pair swapped, so a change here alters both the wall and its
// column.
constexpr Color32 kCorridorFloor{196, 170, 120, 255};
constexpr Color32 kCorridorPath{232, 214, 170, 255};
constexpr Color32 kCorridorWall{120, 120, 128, 255};
constexpr Color32 kCorridorJoint{86, 86, 94, 255};
constexpr Color32 kRoomFloor{150, 170, 196, 255};
constexpr Color32 kRoomEdge{90, 60, 60, 255};
constexpr Color32 kRoomWall{150, 82, 70, 255};
constexpr Color32 kRoomJoint{112, 56, 48, 255};
constexpr Color32 kDoor{140, 90, 40, 255};
constexpr Color32 kDoorFrame{80, 50, 20, 255};
constexpr Color32 kRoomDoor{110, 70, 130, 255};
constexpr Color32 kRock{60, 56, 52, 255};
constexpr Color32 kRockSpeck{92, 86, 80, 255};
constexpr Color32 kPerimeter{40, 44, 70, 255};
constexpr Color32 kPerimeterJoint{24, 26, 44, 255};

// Fields run name, base, accent, pattern, sides. Only Path, Arms and Edges read the mask; the rows
// of other patterns pass 0. An Arms row with 0 is a joint without neighbours and shows just the
// centre post.
constexpr Look kLooks[] = {
    {"DefaultCorridorFloorTexture", kCorridorFloor, kCorridorPath, LookPattern::Plain, 0},
    {"DefaultCorridorFloorUTexture", kCorridorFloor, kCorridorPath, LookPattern::Path, kNorth},
    {"DefaultCorridorFloorITexture", kCorridorFloor, kCorridorPath, LookPattern::Path, kNorth | kSouth},
    {"DefaultCorridorFloorLTexture", kCorridorFloor, kCorridorPath, LookPattern::Path, kNorth | kEast},
    {"DefaultCorridorFloorTTexture", kCorridorFloor, kCorridorPath, LookPattern::Path,
     kEast | kSouth | kWest},
    {"DefaultCorridorFloorXTexture", kCorridorFloor, kCorridorPath, LookPattern::Path, kAllSides},
    {"DefaultCorridorWallTexture", kCorridorWall, kCorridorJoint, LookPattern::Bricks, 0},
    {"DefaultCorridorColumnTexture", kCorridorJoint, kCorridorWall, LookPattern::Post, 0},
    {"DefaultCorridorWallOTexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms, 0},
    {"DefaultCorridorWallUTexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms, kNorth},
    {"DefaultCorridorWallITexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms, kNorth | kSouth},
    {"DefaultCorridorWallLTexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms, kNorth | kEast},
    {"DefaultCorridorWallTTexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms,
     kEast | kSouth | kWest},
    {"DefaultCorridorWallXTexture", kCorridorFloor, kCorridorJoint, LookPattern::Arms, kAllSides},
    {"DefaultRoomFloorTexture", kRoomFloor, kRoomEdge, LookPattern::Plain, 0},
    {"DefaultRoomFloorBorderTexture", kRoomFloor, kRoomEdge, LookPattern::Edges, kWest},
    {"DefaultRoomFloorCornerTexture", kRoomFloor, kRoomEdge, LookPattern::Edges, kSouth | kWest},
    {"DefaultRoomWallTexture", kRoomWall, kRoomJoint, LookPattern::Bricks, 0},
    {"DefaultRoomColumnTexture", kRoomJoint, kRoomWall, LookPattern::Post, 0},
    {"DefaultRoomColumnInsideTexture", kRoomFloor, kRoomJoint, LookPattern::Post, 0},
    {"DefaultRoomWallOTexture", kRoomFloor, kRoomJoint, LookPattern::Arms, 0},
    {"DefaultRoomWallUTexture", kRoomFloor, kRoomJoint, LookPattern::Arms, kNorth},
    {"DefaultRoomWallITexture", kRoomFloor, kRoomJoint, LookPattern::Arms, kNorth | kSouth},
    {"DefaultRoomWallLTexture", kRoomFloor, kRoomJoint, LookPattern::Arms, kNorth | kEast},
    {"DefaultRoomWallTTexture", kRoomFloor, kRoomJoint, LookPattern::Arms, kEast | kSouth | kWest},
    {"DefaultRoomWallXTexture", kRoomFloor, kRoomJoint, LookPattern::Arms, kAllSides},
    {"DefaultDoorTexture", kDoor, kDoorFrame, LookPattern::Door, 0},
    {"DefaultRoomDoorTexture", kRoomDoor, kDoorFrame, LookPattern::Door, 0},
    {"DefaultDoorColumnTexture", kDoorFrame, kDoor, LookPattern::Post, 0},
    {"DefaultRockTexture", kRock, kRockSpeck, LookPattern::Rock, 0},
    {"DefaultPerimeterWallTexture", kPerimeter, kPerimeterJoint, LookPattern::Bricks, 0},
    {"DefaultPerimeterColumnTexture", kPerimeterJoint, kPerimeter, LookPattern::Post, 0},
};

// With 16 pixels per side the last valid coordinate is 15 and kMid is 8. The true centre lies
// between pixels 7 and 8, so a centred band runs from kMid - n to kMid + n - 1.
constexpr int kLast = kLookPixels - 1;
constexpr int kMid = kLookPixels / 2;

// Takes three quarters of each colour channel, rounded down, and keeps alpha: {196, 170, 120}
// becomes {147, 127, 90}. The product can reach 765, so the cast to a byte comes after the
// division.
Color32 Darker(Color32 c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
          static_cast<std::uint8_t>(c.b * 3 / 4), c.a};
}

// Both corners are inclusive, so equal coordinates give a line one pixel wide. Parts outside the
// image are clipped, and a rectangle whose end lies before its start draws nothing.
void FillRect(engine::Image& image, int x0, int y0, int x1, int y1, Color32 c) {
  for (int y = std::max(0, y0); y <= std::min(kLast, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(kLast, x1); ++x) image.SetPixel(x, y, c);
}

// A band of the given half width from the centre to each side in the mask (row 0 is the top,
// so North runs upwards).
void DrawArms(engine::Image& image, std::uint8_t sides, int halfWidth, Color32 c) {
  // A half width of 3 gives 5 to 10: a band six pixels wide with five pixels left free on either
  // side.
  const int lo = kMid - halfWidth;
  const int hi = kMid + halfWidth - 1;
  // The centre square is drawn for any mask, so mask 0 still gives a post. Each arm below covers
  // the square again and runs on to its edge, which leaves no gap where arms meet.
  FillRect(image, lo, lo, hi, hi, c);
  if (sides & kNorth) FillRect(image, lo, 0, hi, hi, c);
  if (sides & kSouth) FillRect(image, lo, lo, hi, kLast, c);
  if (sides & kEast) FillRect(image, lo, lo, kLast, hi, c);
  if (sides & kWest) FillRect(image, 0, lo, hi, hi, c);
}

void DrawFrame(engine::Image& image, Color32 c) {
  FillRect(image, 0, 0, kLast, 0, c);
  FillRect(image, 0, kLast, kLast, kLast, c);
  FillRect(image, 0, 0, 0, kLast, c);
  FillRect(image, kLast, 0, kLast, kLast, c);
}

}  // namespace

// The view points at a constant table with static storage, so callers may keep it and the names in
// it.
std::span<const Look> Looks() { return kLooks; }

engine::Image DrawLook(const Look& look) {
  engine::Image image(kLookPixels, kLookPixels, look.base);
  // The image already holds the base colour here, so a pattern only paints what differs from it.
  switch (look.pattern) {
    case LookPattern::Plain:
      // Plain takes its edge from the base colour and leaves the accent of its row unread.
      DrawFrame(image, Darker(look.base));
      break;
    case LookPattern::Path:
      // Path and Arms draw the same shape; only the accent colour chosen in the table tells a
      // floor path from a wall joint.
      DrawArms(image, look.sides, 3, look.accent);
      break;
    case LookPattern::Arms:
      DrawArms(image, look.sides, 3, look.accent);
      break;
    case LookPattern::Edges:
      // Strips are three pixels deep, at 0 to 2 or 13 to 15. Two adjacent sides overlap in their
      // corner, which is harmless as both use the accent.
      if (look.sides & kNorth) FillRect(image, 0, 0, kLast, 2, look.accent);
      if (look.sides & kSouth) FillRect(image, 0, kLast - 2, kLast, kLast, look.accent);
      if (look.sides & kEast) FillRect(image, kLast - 2, 0, kLast, kLast, look.accent);
      if (look.sides & kWest) FillRect(image, 0, 0, 2, kLast, look.accent);
      break;
    case LookPattern::Bricks:
      for (int y = 0; y < kLookPixels; y += 4) FillRect(image, 0, y, kLast, y, look.accent);
      for (int y = 0; y < kLookPixels; y += 4) {
        // Courses are four pixels high and every second one is shifted by half a brick: joints
        // stand at x = 0 and 8 in the course at y = 0, and at x = 4 and 12 in the one at y = 4.
        const int offset = (y / 4) % 2 == 0 ? 0 : 4;
        for (int x = offset; x < kLookPixels; x += 8) FillRect(image, x, y, x, y + 3, look.accent);
      }
      break;
    case LookPattern::Post:
      // The outer square covers 3 to 12 and the darker one 5 to 10, which leaves a rim two pixels
      // wide.
      FillRect(image, 3, 3, kLast - 3, kLast - 3, look.accent);
      FillRect(image, 5, 5, kLast - 5, kLast - 5, Darker(look.accent));
      break;
    case LookPattern::Door:
      DrawFrame(image, look.accent);
      // Plank lines at x = 4, 8 and 12 stop one pixel short of the top and bottom, so they don't
      // cut the frame.
      for (int x = 4; x < kLast; x += 4) FillRect(image, x, 1, x, kLast - 1, Darker(look.base));
      // Drawn after the planks, because this block at x = 12 to 13 and y = 7 to 8 covers part of
      // the line at x = 12.
      FillRect(image, kLast - 3, kMid - 1, kLast - 2, kMid, look.accent);
      break;
    case LookPattern::Rock:
      // A fixed scatter, so the picture is the same on every run.
      for (int y = 0; y < kLookPixels; ++y)
        for (int x = 0; x < kLookPixels; ++x)
          if ((x * 7 + y * 13 + x * y) % 11 == 0) image.SetPixel(x, y, look.accent);
      break;
  }
  return image;
}

}  // namespace DungeonGenerator::default_assets_2d
