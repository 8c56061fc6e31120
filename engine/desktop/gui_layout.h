#pragma once

// The geometry of GUI commands on the screen, shared by the desktop GUI backend and its tests:
// where a command lands in screen pixels, which button a point hits, in which order commands
// are painted, and where aligned text starts.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui.h"

namespace engine::desktop {

// The command's rectangle mapped through its matrix into screen pixels (the box around both
// mapped corners, so a mirroring matrix still gives a positive size).
Rect ScreenRect(const GuiCommand& command);

// The vertical scale of the command's matrix, by which its text grows.
float TextScale(const GuiCommand& command);

// Pixel height of the command's text: its style's size (14 when the style leaves it to the
// backend) times TextScale, at least 1.
float TextPixelSize(const GuiCommand& command);

// Names one button of a pass: its text and how many earlier buttons of the pass had that text,
// so that two buttons reading "Locked" are told apart.
struct ButtonIdentity {
  std::string text;
  int ordinal = 0;
  friend bool operator==(const ButtonIdentity&, const ButtonIdentity&) = default;
};

// The button on top at a screen point: of the buttons covering it the lowest depth, and of equal
// depths the one drawn last. Nothing when no button covers the point.
std::optional<ButtonIdentity> TopmostButtonAt(const std::vector<GuiCommand>& pass, float x, float y);

// Indices of the commands in painting order: higher depth first (behind), then call order, so
// the lower depth ends up on top.
std::vector<std::size_t> PaintOrder(const std::vector<GuiCommand>& pass);

// Top-left corner for text of the given size laid out in rect with the anchor, after the padding.
struct TextPosition {
  float x = 0, y = 0;
};
TextPosition AlignText(const Rect& rect, float textWidth, float textHeight, TextAnchor anchor, float padding);

// Where the outline of text is drawn, as offsets in pixels from the text's own place: a ring of
// eight copies about 1/14 of the text's height away (at least one pixel). Empty when the style
// has no outline (its outline colour is fully transparent).
struct TextOffset {
  float x = 0, y = 0;
};
std::vector<TextOffset> OutlineOffsets(const GuiStyle& style, float textPixels);

}  // namespace engine::desktop
