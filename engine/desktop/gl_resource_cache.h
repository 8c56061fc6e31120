#pragma once

// GPU copies of engine textures and meshes, made on first use and kept while the engine asset
// lives: an entry whose asset has gone is freed at the next Collect, so a scene load that drops
// its meshes also drops their buffers. Needs a current GL context.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/image.h"
#include "engine/mesh.h"

namespace engine::desktop {

struct GlMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
};

class GlResourceCache {
 public:
  GlResourceCache() = default;
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  // The GL name of the texture; a white 1 x 1 texture for null or empty images.
  unsigned Texture(const std::shared_ptr<engine::Texture>& texture);
  // Null for a missing, empty or invalid mesh.
  const GlMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh);
  // Frees the copies of assets that no longer exist.
  void Collect();

  std::size_t textureCount() const { return textures_.size(); }
  std::size_t meshCount() const { return meshes_.size(); }

 private:
  struct TextureEntry {
    std::weak_ptr<engine::Texture> asset;
    unsigned name = 0;
    int width = 0, height = 0;
  };
  struct MeshEntry {
    std::weak_ptr<engine::Mesh> asset;
    GlMesh gl;
    std::size_t vertexCount = 0, indexCount = 0;
  };
  static void Free(MeshEntry& e);

  std::map<const void*, TextureEntry> textures_;
  std::map<const void*, MeshEntry> meshes_;
  unsigned white_ = 0;
};

}  // namespace engine::desktop
