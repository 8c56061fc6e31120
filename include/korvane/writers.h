#pragma once

// Writers of the korvane tool's outputs over the library's types. The JSON dumps are the tool's
// "korvane-dump/1" format (docs/dungeon-files.md); files are written to a temporary file and
// renamed over the target, so a failure never leaves a partial file. A failed write throws
// OutputError naming the file.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "korvane/dungeon.h"
#include "korvane/export.h"

namespace korvane {

class KORVANE_API OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The dump of the dungeon's stage: "virtual" or "interpreted", as the tool writes it.
KORVANE_API std::string DumpJson(const Dungeon& dungeon);
// The "built" dump: the interpreted storeys and every built object with the markers.
KORVANE_API std::string BuiltDumpJson(const Dungeon& dungeon);
// Every storey's text picture, storey 0 first.
KORVANE_API std::string AsciiText(const Dungeon& dungeon);

// A top-down picture of every storey, side by side, as the tool's --png draws it: cells of a
// virtual dungeon, pieces of an interpreted one.
KORVANE_API void WritePng(const Dungeon& dungeon, const std::filesystem::path& file);
struct GltfOptions {
  // The compact form (korvane export --gpu-instancing): the pieces as EXT_mesh_gpu_instancing
  // instances of one node per drawn part, without a node of their own or its extras.
  bool gpuInstancing = false;
};
// The built map as binary glTF (every piece with its mesh, transform and colour or texture; a
// node per piece with its cell type, storey, grid position and orientation in its extras).
KORVANE_API void WriteGltf(const Dungeon& dungeon, const std::filesystem::path& file,
                           const GltfOptions& options = {});
// Writes text to a file atomically.
KORVANE_API void WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace korvane
