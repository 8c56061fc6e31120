// libFuzzer target for the PNG decoder: any bytes must come back as a picture whose pixels match
// its size, or as nothing with a reason. A crash, a sanitizer report, an allocation past the
// fuzzer's limit or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/gltf/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // As the tool decodes a manifest's pictures: within a budget.
  engine::DecodeBudget budget(std::uint64_t{64} << 20);
  std::string error;
  const auto image = engine::DecodePngImage(bytes, &error, &budget);
  if (image ? image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4 : error.empty())
    std::abort();
  return 0;
}
