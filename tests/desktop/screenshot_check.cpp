// screenshot_check IMAGE [PREVIOUS]: exits 0 when IMAGE shows something (not one flat colour)
// and, given PREVIOUS, differs from it; otherwise prints why and exits 1.

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The deleter is the library's own free function, so the pixel memory is released on each return
// path of main, early failures included.
struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

// Asks for three channels whatever the file holds, so pixel i starts at byte i * 3. On failure the
// reason goes to stderr and pixels stays null.
bool Load(const char* path, Picture& p) {
  int channels = 0;
  p.pixels.reset(stbi_load(path, &p.width, &p.height, &channels, 3));
  if (!p.pixels) std::fprintf(stderr, "%s: cannot read (%s)\n", path, stbi_failure_reason());
  return p.pixels != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 keeps a wrong call apart from 1, a picture that failed the check.
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: screenshot_check IMAGE [PREVIOUS]\n");
    return 2;
  }
  Picture image;
  if (!Load(argv[1], image)) return 1;
  const long count = static_cast<long>(image.width) * image.height;
  std::map<unsigned, long> colours;
  for (long i = 0; i < count; ++i) {
    const unsigned char* p = image.pixels.get() + i * 3;
    // Packs the three bytes into one key, so the map's size is the number of distinct colours.
    ++colours[(p[0] << 16) | (p[1] << 8) | p[2]];
  }
  long commonest = 0;
  for (const auto& [colour, n] : colours) commonest = n > commonest ? n : commonest;
  // Blank: one colour covers nearly everything, or there are hardly any colours at all.
  if (colours.size() < 8 || commonest > count * 99 / 100) {
    std::fprintf(stderr, "%s: blank (%zu colours, commonest covers %ld of %ld pixels)\n", argv[1],
                 colours.size(), commonest, count);
    return 1;
  }
  if (argc == 3) {
    Picture previous;
    if (!Load(argv[2], previous)) return 1;
    // A change of size already counts as a difference, so only pictures of equal size are
    // compared.
    if (previous.width == image.width && previous.height == image.height) {
      long changed = 0;
      for (long i = 0; i < count * 3; i += 3)
        if (std::abs(image.pixels.get()[i] - previous.pixels.get()[i]) +
                std::abs(image.pixels.get()[i + 1] - previous.pixels.get()[i + 1]) +
                std::abs(image.pixels.get()[i + 2] - previous.pixels.get()[i + 2]) >
            24)
          ++changed;
      // The limit is a whole number: at 640 x 480, 307200 pixels give 3072, so 3071 changed pixels
      // fail and 3072 pass.
      if (changed < count / 100) {
        std::fprintf(stderr, "%s: same as %s (%ld of %ld pixels changed)\n", argv[1], argv[2], changed,
                     count);
        return 1;
      }
    }
  }
  std::printf("%s: %zu colours%s\n", argv[1], colours.size(),
              argc == 3 ? ", differs from the previous step" : "");
  return 0;
}
