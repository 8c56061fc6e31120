#include "engine/gltf/gltf_export.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "base/atomic_file_writer.h"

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
  std::string glb;
  if (!ExportGltfToMemory(root, &glb, error, options)) return false;
  // A new export may name a folder that does not exist yet.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec)
    return Fail(error, "cannot write \"" + path + "\": cannot create folder " + folder.string() + ": " +
                           ec.message());
  try {
    base::WriteFileAtomically(path, glb);
  } catch (const base::OutputFileError& e) {
    return Fail(error, e.what());
  }
  return true;
}

}  // namespace engine
