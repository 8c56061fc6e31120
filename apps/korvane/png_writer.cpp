#include "apps/korvane/png_writer.h"

#include "base/atomic_file_writer.h"
#include "base/png_encoder.h"

namespace korvane_tool {

std::string EncodePng(const engine::Image& image) {
  return base::EncodePng(image.width, image.height, image.rgba).value_or(std::string());
}

void WritePng(const std::filesystem::path& path, const engine::Image& image) {
  const std::string bytes = EncodePng(image);
  if (bytes.empty())
    throw base::OutputFileError("cannot write " + path.string() + ": the picture could not be encoded");
  base::WriteFileAtomically(path, bytes);
}

}  // namespace korvane_tool
