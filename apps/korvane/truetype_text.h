#pragma once

// Text drawn into an image with a TrueType font (stb_truetype), for the tool's plots. The font
// is the system's DejaVu Sans (Debian's fonts-dejavu-core), found when first needed.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"

namespace korvane_tool {

class TrueTypeText {
 public:
  // The first readable font of the usual places; nullopt (with the places tried in problem) when none is.
  static std::optional<TrueTypeText> Load(std::string& problem);
  // The font in file; nullopt with the reason when it cannot be read or is no TrueType font.
  static std::optional<TrueTypeText> LoadFile(const std::filesystem::path& file, std::string& problem);

  // The width in pixels of text at size (the font's height in pixels).
  int Width(const std::string& text, float size) const;
  // Draws text with its top-left corner at (x, y), blended over what is there.
  void Draw(engine::Image& image, int x, int y, const std::string& text, float size,
            engine::Color32 color) const;
  // The same turned a quarter to the left (reading upwards), its bottom-left corner at (x, y + width).
  void DrawUpwards(engine::Image& image, int x, int y, const std::string& text, float size,
                   engine::Color32 color) const;

  struct Font;

 private:
  std::shared_ptr<const Font> font_;
};

}  // namespace korvane_tool
