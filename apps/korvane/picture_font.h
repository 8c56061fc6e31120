#pragma once

// Text for the PNG pictures' legends and labels. The letters come from DejaVu Sans (Debian's
// fonts-dejavu-core, found by truetype_text.h); where no such font file exists the text falls
// back to a small built-in pixel font, which the caller can tell by FontMissing().

#include <string>

#include "engine/image.h"

namespace korvane_tool {

// Why no font could be loaded (the places tried), so that the pixel font stands in; empty when
// the pictures have their font.
const std::string& FontMissing();

// The width in pixels of text at pixelHeight (the height of a line).
int TextWidth(const std::string& text, int pixelHeight);
// Draws text with its line's top at (left, top), blended over the image; pixels outside are skipped.
void DrawText(engine::Image& image, int left, int top, const std::string& text, int pixelHeight,
              engine::Color32 color);

// Fills the rectangle, clipped to the image.
void FillRect(engine::Image& image, int left, int top, int width, int height, engine::Color32 color);

}  // namespace korvane_tool
