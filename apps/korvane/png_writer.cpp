/*
 * Encodes an image to PNG in memory and only then hands the finished bytes to the atomic file
 * writer, so an encoding failure never touches the target path.
 */
#include "apps/korvane/png_writer.h"

#include "apps/korvane/atomic_file_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace korvane_tool {
namespace {

// The encoder may deliver its output in several chunks, so each is appended to the string passed
// as context.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const engine::Image& image) {
  std::string bytes;
  if (image.Empty()) return bytes;
  // Four bytes per pixel with no row padding: a picture 100 pixels wide has a stride of 400.
  const int ok = stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                                        image.width * 4);
  // Drops any partial output, so that WritePng can take empty as failure.
  if (!ok) bytes.clear();
  return bytes;
}

void WritePng(const std::filesystem::path& path, const engine::Image& image) {
  const std::string bytes = EncodePng(image);
  if (bytes.empty())
    throw OutputFileError("cannot write " + path.string() + ": the picture could not be encoded");
  WriteFileAtomically(path, bytes);
}

}  // namespace korvane_tool
