#include "engine/desktop/screenshot.h"

#include <GL/glew.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file_writer.h"
#include "base/png_encoder.h"
#include "engine/log.h"

namespace engine::desktop {

Image ReadFramebuffer(int width, int height) {
  // The clamped size is used from here on, so a zero size reads one pixel.
  Image image(std::max(1, width), std::max(1, height));
  std::vector<std::uint8_t> rows(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Read before the buffers are swapped, as a swap leaves the back buffer's contents undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  // With height 3, image row 0 comes from GL row 2.
  for (int y = 0; y < image.height; ++y)
    std::copy_n(rows.data() + stride * static_cast<std::size_t>(image.height - 1 - y), stride,
                image.rgba.data() + stride * static_cast<std::size_t>(y));
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
  if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("screenshot: nothing to write to " + file.string(), nullptr);
    return false;
  }
  const std::optional<std::string> png = base::EncodePng(image.width, image.height, image.rgba);
  if (!png) {
    Log::Error("screenshot: cannot encode the picture for " + file.string(), nullptr);
    return false;
  }
  try {
    base::WriteFileAtomically(file, *png);
  } catch (const base::OutputFileError& e) {
    Log::Error("screenshot: " + std::string(e.what()), nullptr);
    return false;
  }
  return true;
}

}  // namespace engine::desktop
