// libFuzzer target for the .glb template importer: any bytes must come back as a template with a
// consistent mesh, or as nothing with a reason. A crash, a sanitizer report, an allocation past
// the fuzzer's limit or a hang is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/gltf/glb_template_import.h"
#include "engine/log.h"
#include "engine/mesh_components.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  engine::Log::SetShownLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view glb(reinterpret_cast<const char*>(data), size);
  engine::DecodeBudget budget(std::uint64_t{64} << 20);
  std::string error;
  const auto imported = engine::ImportGlbTemplate(glb, "Fuzz", &error, &budget);
  if (!imported) {
    if (error.empty()) std::abort();
    return 0;
  }
  const auto* filter = imported->root().GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh || !filter->sharedMesh->IsValid()) std::abort();
  return 0;
}
