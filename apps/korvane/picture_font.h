#pragma once

// Text for the PNG pictures' legends and labels. The letters come from DejaVu Sans (Debian's
// fonts-dejavu-core), read at run time with stb_truetype; where no such font file exists the
// text falls back to a small built-in pixel font, which the caller can tell by FontFileFound().

#include <string>

#include "engine/image.h"

namespace korvane_tool {

// The font file the pictures use; empty when none was found and the pixel font stands in.
const std::string& FontFileFound();
// The places searched for the font, in order, for messages.
std::string FontSearchPlaces();

// The width in pixels of text at pixelHeight (the height of a line).
int TextWidth(const std::string& text, int pixelHeight);
// Draws text with its line's top at (left, top), blended over the image; pixels outside are skipped.
void DrawText(engine::Image& image, int left, int top, const std::string& text, int pixelHeight,
              engine::Color32 color);

// Fills the rectangle, clipped to the image.
void FillRect(engine::Image& image, int left, int top, int width, int height, engine::Color32 color);

}  // namespace korvane_tool
