// What the checks before decoding cost: a picture of the own assets' size range decoded by
// DecodePngImage (the chunk walk, the bounded inflate, then stb_image) against stb_image alone
// on the same bytes, the baseline.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/gltf/png_decoder.h"
#include "engine/gltf/png_encoder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// A picture with some texture, so that it compresses like a real one.
std::string Picture(int side) {
  engine::Image image(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      image.SetPixel(x, y,
                     {static_cast<std::uint8_t>(x * 7 ^ y), static_cast<std::uint8_t>(y * 3),
                      static_cast<std::uint8_t>((x + y) & 0xf0), 255});
  return *engine::EncodePng(image);
}

void BM_DecodePngImage(benchmark::State& state) {
  const std::string png = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string error;
    auto image = engine::DecodePngImage(png, &error);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DecodePngImage)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_StbLoadAlone(benchmark::State& state) {
  const std::string png = Picture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                            static_cast<int>(png.size()), &w, &h, &n, 4);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
}
BENCHMARK(BM_StbLoadAlone)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
