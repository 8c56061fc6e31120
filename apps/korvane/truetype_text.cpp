#include "apps/korvane/truetype_text.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace korvane_tool {

struct TrueTypeText::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {

// Font files larger than this are no font for labels; refused rather than read whole.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

const char* const kFontPlaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

void Blend(engine::Image& image, int x, int y, engine::Color32 color, unsigned char coverage) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height || coverage == 0) return;
  const engine::Color32 under = image.GetPixel(x, y);
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * (255 - coverage) + b * coverage + 127) / 255);
  };
  image.SetPixel(x, y, {mix(under.r, color.r), mix(under.g, color.g), mix(under.b, color.b), 255});
}

}  // namespace

std::optional<TrueTypeText> TrueTypeText::LoadFile(const std::filesystem::path& file, std::string& problem) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size > kMaxFontBytes) {
    problem = file.string() + ": not a readable font file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  auto font = std::make_shared<Font>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
    problem = file.string() + ": not a TrueType font";
    return std::nullopt;
  }
  TrueTypeText text;
  text.font_ = std::move(font);
  return text;
}

std::optional<TrueTypeText> TrueTypeText::Load(std::string& problem) {
  std::string tried;
  for (const char* place : kFontPlaces) {
    std::string why;
    if (auto text = LoadFile(place, why)) return text;
    tried += (tried.empty() ? "" : ", ") + std::string(place);
  }
  problem = "no font found (tried " + tried + "; Debian's fonts-dejavu-core installs it)";
  return std::nullopt;
}

int TrueTypeText::Width(const std::string& text, float size) const {
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<unsigned char>(text[i]), &advance, &bearing);
    width += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      width += scale * static_cast<float>(
                           stbtt_GetCodepointKernAdvance(&font_->info, static_cast<unsigned char>(text[i]),
                                                         static_cast<unsigned char>(text[i + 1])));
  }
  return static_cast<int>(std::ceil(width));
}

void TrueTypeText::Draw(engine::Image& image, int x, int y, const std::string& text, float size,
                        engine::Color32 color) const {
  const float scale = stbtt_ScaleForPixelHeight(&font_->info, size);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
  const int baseline = y + static_cast<int>(std::lround(static_cast<float>(ascent) * scale));
  float pen = static_cast<float>(x);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = static_cast<unsigned char>(text[i]);
    int w = 0, h = 0, dx = 0, dy = 0;
    unsigned char* glyph = stbtt_GetCodepointBitmap(&font_->info, scale, scale, c, &w, &h, &dx, &dy);
    const int left = static_cast<int>(std::lround(pen)) + dx;
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) Blend(image, left + gx, baseline + dy + gy, color, glyph[gy * w + gx]);
    stbtt_FreeBitmap(glyph, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font_->info, c, &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      pen += scale * static_cast<float>(stbtt_GetCodepointKernAdvance(
                         &font_->info, c, static_cast<unsigned char>(text[i + 1])));
  }
}

void TrueTypeText::DrawUpwards(engine::Image& image, int x, int y, const std::string& text, float size,
                               engine::Color32 color) const {
  const int width = Width(text, size) + 2;
  const int height = static_cast<int>(std::ceil(size * 1.3f));
  // Drawn level on white, then turned: the level picture's (u, v) lands at (x + v, y + width - 1 - u).
  engine::Image level(width, height, {255, 255, 255, 255});
  Draw(level, 0, 0, text, size, {0, 0, 0, 255});
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < width; ++u)
      Blend(image, x + v, y + width - 1 - u, color, static_cast<unsigned char>(255 - level.GetPixel(u, v).r));
}

}  // namespace korvane_tool
