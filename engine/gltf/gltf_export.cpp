#include "engine/gltf/gltf_export.h"

#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/preferences_atomic_file.h"

namespace engine {
namespace {

// The GLB header stores the file length in 32 bits; the JSON and chunk headers need room too.
constexpr std::size_t kMaxBinaryBytes = std::numeric_limits<std::uint32_t>::max() - (std::size_t{64} << 20);

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

bool ExportGltfToMemory(const GameObject& root, std::string* glb, std::string* error,
                        const GltfExportOptions& options) {
  std::string reason;
  std::optional<tinygltf::Model> model = BuildGltfSceneModel(root, options, &reason);
  if (!model) return Fail(error, "cannot export \"" + root.name() + "\": " + reason);
  if (!model->buffers.empty() && model->buffers[0].data.size() > kMaxBinaryBytes)
    return Fail(error, "cannot export \"" + root.name() + "\": its data is too large for a binary glTF file");
  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToStream(&*model, out, /*prettyPrint=*/false, /*writeBinary=*/true) || !out)
    return Fail(error, "cannot export \"" + root.name() + "\": encoding the binary glTF failed");
  if (glb) *glb = std::move(out).str();
  return true;
}

bool ExportGltf(const GameObject& root, const std::string& path, std::string* error,
                const GltfExportOptions& options) {
  if (path.empty()) return Fail(error, "no output file given for the glTF export");
  std::string glb;
  if (!ExportGltfToMemory(root, &glb, error, options)) return false;
  const FileOperationResult written = WriteFileAtomically(path, glb);
  if (!written.ok) return Fail(error, "cannot write \"" + path + "\": " + written.error);
  return true;
}

}  // namespace engine
