/*
 * Three exports stacked on one another: the path version renders through the memory version, that
 * one through the stream version, and that one calls WriteGlb. A failure at any level stops the
 * chain, leaves its text in *error through Fail and returns false.
 */
#include "engine/gltf/gltf_export.h"

#include <sstream>

#include "engine/preferences_atomic_file.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

bool ExportGltfToStream(const GameObject& root, std::ostream& out, std::string* error,
                        const GltfExportOptions& options) {
  std::string reason;
  if (!WriteGlb(root, out, &reason, options))
    return Fail(error, "cannot export \"" + root.name() + "\": " + reason);
  return true;
}

bool ExportGltfToMemory(const GameObject& root, std::string* glb, std::string* error,
                        const GltfExportOptions& options) {
  std::ostringstream out;
  if (!ExportGltfToStream(root, out, error, options)) return false;
  // Assigned only after success, so a failed export leaves the caller's string as it was.
  if (glb) *glb = std::move(out).str();
  return true;
}

bool ExportGltf(const GameObject& root, const std::string& path, std::string* error,
                const GltfExportOptions& options) {
  if (path.empty()) return Fail(error, "no output file given for the glTF export");
  // Rendered completely in memory first, so an export that fails returns before path is touched.
  std::string glb;
  if (!ExportGltfToMemory(root, &glb, error, options)) return false;
  const FileOperationResult written = WriteFileAtomically(path, glb);
  if (!written.ok) return Fail(error, "cannot write \"" + path + "\": " + written.error);
  return true;
}

}  // namespace engine
