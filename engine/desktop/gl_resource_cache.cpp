/*
 * Uploads engine textures and meshes to GL on first request and hands out the stored copy
 * afterwards. Entries are keyed by the asset's address, and the weak pointer in each tells whether
 * that address still belongs to the same asset. Texture and Mesh replace a stale copy when it is
 * next asked for, while Collect removes entries whose asset has expired. Uploading and freeing
 * both call GL, so the context must still be current when the destructor runs.
 */
#include "engine/desktop/gl_resource_cache.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::desktop {
namespace {

// Images keep row 0 at the top, texture coordinates put v = 0 at the bottom: upload bottom row first.
unsigned Upload(int width, int height, const std::uint8_t* rgba) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
  // With height 3, row 0 of the copy comes from image row 2 and row 2 from image row 0.
  for (int y = 0; y < height; ++y)
    std::copy(rgba + row * static_cast<std::size_t>(height - 1 - y),
              rgba + row * static_cast<std::size_t>(height - y),
              flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // The rows lie back to back without padding; setting this here makes the upload independent of
  // earlier pixel store state.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  // The minifying filter below reads mipmap levels, and without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return name;
}

// Interleaved position, normal, uv.
struct Vertex {
  // Eight floats in this order, so the normal starts at byte 12 and the uv at byte 24; the
  // attribute pointers in Mesh take their offsets from here.
  float px, py, pz, nx, ny, nz, u, v;
};

}  // namespace

GlResourceCache::~GlResourceCache() {
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.name);
  for (auto& [key, e] : meshes_) Free(e);
  if (white_) glDeleteTextures(1, &white_);
}

unsigned GlResourceCache::Texture(const std::shared_ptr<engine::Texture>& texture) {
  // A 4 x 4 image needs 64 bytes. With fewer, Upload would read past the end of the buffer, so
  // such an image gets the white texture too.
  if (!texture || texture->image.Empty() ||
      texture->image.rgba.size() <
          static_cast<std::size_t>(texture->image.width) * texture->image.height * 4) {
    // Made once on first need and held outside the map, so Collect never frees it and textureCount
    // leaves it out.
    if (!white_) {
      const std::uint8_t white[4] = {255, 255, 255, 255};
      white_ = Upload(1, 1, white);
    }
    return white_;
  }
  // A fresh entry starts with name 0, which stands for "nothing uploaded yet" in the tests below.
  TextureEntry& e = textures_[texture.get()];
  // A new asset at a recycled address, or pixels resized since the upload, get a fresh copy.
  if (e.name &&
      (e.asset.lock() != texture || e.width != texture->image.width || e.height != texture->image.height)) {
    glDeleteTextures(1, &e.name);
    e.name = 0;
  }
  if (!e.name) {
    e.asset = texture;
    e.width = texture->image.width;
    e.height = texture->image.height;
    e.name = Upload(e.width, e.height, texture->image.rgba.data());
  }
  return e.name;
}

// The result points into a map node, so it stays valid while other meshes are added, but not after
// Collect erases the entry. Staleness is judged by identity and element counts, not by contents.
const GlMesh* GlResourceCache::Mesh(const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh || mesh->indices.empty() || !mesh->IsValid()) return nullptr;
  MeshEntry& e = meshes_[mesh.get()];
  if (e.gl.vertexArray && (e.asset.lock() != mesh || e.vertexCount != mesh->vertices.size() ||
                           e.indexCount != mesh->indices.size()))
    Free(e);
  if (!e.gl.vertexArray) {
    e.asset = mesh;
    e.vertexCount = mesh->vertices.size();
    e.indexCount = mesh->indices.size();
    std::vector<Vertex> vertices(mesh->vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vector3 p = mesh->vertices[i];
      // Normals and uvs are optional: without them each vertex points up and samples the texture's
      // origin.
      const Vector3 n = mesh->normals.empty() ? Vector3{0, 1, 0} : mesh->normals[i];
      const Vector2 uv = mesh->uvs.empty() ? Vector2{0, 0} : mesh->uvs[i];
      vertices[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y};
    }
    glGenVertexArrays(1, &e.gl.vertexArray);
    glBindVertexArray(e.gl.vertexArray);
    glGenBuffers(1, &e.gl.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &e.gl.indexBuffer);
    // The element buffer binding is recorded in the bound vertex array, so the array must be bound
    // before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    // Locations 0, 1 and 2 are position, normal and uv; a vertex shader drawing these meshes has
    // to declare its inputs to match.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glBindVertexArray(0);
    e.gl.indexCount = static_cast<int>(mesh->indices.size());
  }
  return &e.gl;
}

void GlResourceCache::Free(MeshEntry& e) {
  if (e.gl.vertexArray) glDeleteVertexArrays(1, &e.gl.vertexArray);
  if (e.gl.vertexBuffer) glDeleteBuffers(1, &e.gl.vertexBuffer);
  if (e.gl.indexBuffer) glDeleteBuffers(1, &e.gl.indexBuffer);
  // The zeroed handles make Mesh build the buffers again if the entry stays in the map.
  e.gl = {};
}

void GlResourceCache::Collect() {
  for (auto it = textures_.begin(); it != textures_.end();)
    if (it->second.asset.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  for (auto it = meshes_.begin(); it != meshes_.end();)
    if (it->second.asset.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
}

}  // namespace engine::desktop
