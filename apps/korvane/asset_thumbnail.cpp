#include "apps/korvane/asset_thumbnail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"

namespace korvane_tool {
namespace {

using engine::Color32;
using engine::Image;
using engine::Vector3;

constexpr Color32 kClear{0, 0, 0, 0};

// The source pixels (left, top, width, height) scaled into side x side, keeping their shape.
Image Scaled(const Image& source, int left, int top, int width, int height, int side) {
  Image picture(side, side, kClear);
  if (width <= 0 || height <= 0) return picture;
  const float scale = static_cast<float>(side) / static_cast<float>(std::max(width, height));
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  const int x0 = (side - w) / 2;
  const int y0 = (side - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(left + static_cast<int>((x + 0.5f) / scale), 0, source.width - 1);
      const int sy = std::clamp(top + static_cast<int>((y + 0.5f) / scale), 0, source.height - 1);
      picture.SetPixel(x0 + x, y0 + y, source.GetPixel(sx, sy));
    }
  return picture;
}

Color32 AverageColour(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return {255, 255, 255, 255};
  double r = 0, g = 0, b = 0;
  const double n = static_cast<double>(image.width) * image.height;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Color32 c = image.GetPixel(x, y);
      r += c.r;
      g += c.g;
      b += c.b;
    }
  return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
          static_cast<std::uint8_t>(b / n), 255};
}

struct Triangle {
  Vector3 corners[3];
  Color32 colour;
};

// Every triangle the template draws, in its root's space, with its material's colour.
std::vector<Triangle> TrianglesOf(const engine::ObjectTemplate& objectTemplate) {
  std::vector<Triangle> triangles;
  std::map<const engine::Texture*, Color32> averages;
  for (const engine::MeshFilter* filter :
       objectTemplate.root().GetComponentsInChildren<engine::MeshFilter>()) {
    const std::shared_ptr<engine::Mesh> mesh = filter->sharedMesh;
    if (!mesh || !mesh->IsValid()) continue;
    Color32 colour{200, 200, 200, 255};
    if (const auto* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>()) {
      if (const auto material = renderer->sharedMaterial()) {
        Color32 texture{255, 255, 255, 255};
        if (material->mainTexture) {
          const auto found = averages.find(material->mainTexture.get());
          texture = found != averages.end() ? found->second
                                            : (averages[material->mainTexture.get()] =
                                                   AverageColour(material->mainTexture->image));
        }
        colour = {static_cast<std::uint8_t>(material->color.r * texture.r / 255),
                  static_cast<std::uint8_t>(material->color.g * texture.g / 255),
                  static_cast<std::uint8_t>(material->color.b * texture.b / 255), 255};
      }
    }
    const engine::Matrix4x4 toRoot = filter->gameObject().transform().localToWorldMatrix();
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      Triangle t;
      for (int k = 0; k < 3; ++k) t.corners[k] = toRoot.MultiplyPoint(mesh->vertices[mesh->indices[i + k]]);
      t.colour = colour;
      triangles.push_back(t);
    }
  }
  return triangles;
}

// Seen from above a corner, as a map's piece is usually looked at.
Image DrawnFromAbove(const std::vector<Triangle>& triangles, int side) {
  const Vector3 toEye = Vector3(1.0f, 1.1f, -1.0f).Normalized();
  const Vector3 right = Vector3::Cross(Vector3::Up(), toEye).Normalized();
  const Vector3 up = Vector3::Cross(toEye, right).Normalized();
  const Vector3 light = Vector3(0.3f, 1.0f, -0.6f).Normalized();
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const Triangle& t : triangles)
    for (const Vector3& p : t.corners) {
      minX = std::min(minX, Vector3::Dot(p, right));
      maxX = std::max(maxX, Vector3::Dot(p, right));
      minY = std::min(minY, Vector3::Dot(p, up));
      maxY = std::max(maxY, Vector3::Dot(p, up));
    }
  const float extent = std::max({maxX - minX, maxY - minY, 1e-6f});
  const float margin = 2.0f;
  const float scale = (static_cast<float>(side) - 2 * margin) / extent;
  const float offsetX = (static_cast<float>(side) - (maxX - minX) * scale) / 2;
  const float offsetY = (static_cast<float>(side) - (maxY - minY) * scale) / 2;
  Image picture(side, side, kClear);
  std::vector<float> depth(static_cast<std::size_t>(side) * side, -std::numeric_limits<float>::max());
  for (const Triangle& t : triangles) {
    float sx[3], sy[3], sz[3];
    for (int k = 0; k < 3; ++k) {
      sx[k] = offsetX + (Vector3::Dot(t.corners[k], right) - minX) * scale;
      sy[k] = offsetY + (maxY - Vector3::Dot(t.corners[k], up)) * scale;
      sz[k] = Vector3::Dot(t.corners[k], toEye);
    }
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::abs(area) < 1e-9f) continue;
    // Either side of a face may be the one in view: the shade is the same.
    const Vector3 normal =
        Vector3::Cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]).Normalized();
    const float shade = 0.35f + 0.65f * std::abs(Vector3::Dot(normal, light));
    const Color32 c{static_cast<std::uint8_t>(t.colour.r * shade),
                    static_cast<std::uint8_t>(t.colour.g * shade),
                    static_cast<std::uint8_t>(t.colour.b * shade), 255};
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int x1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
        const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
        float& nearest = depth[static_cast<std::size_t>(y) * side + x];
        if (z <= nearest) continue;
        nearest = z;
        picture.SetPixel(x, y, c);
      }
  }
  return picture;
}

}  // namespace

std::optional<Image> AssetThumbnail(const std::string& path, int side) {
  if (side <= 0) return std::nullopt;
  if (const auto objectTemplate = engine::Resources::Load<engine::ObjectTemplate>(path)) {
    const std::vector<Triangle> triangles = TrianglesOf(*objectTemplate);
    if (!triangles.empty()) return DrawnFromAbove(triangles, side);
    if (const auto* sprites = objectTemplate->root().GetComponentInChildren<engine::SpriteRenderer>();
        sprites && sprites->sprite && sprites->sprite->texture) {
      const engine::Sprite& s = *sprites->sprite;
      return Scaled(s.texture->image, static_cast<int>(s.rect.x), static_cast<int>(s.rect.y),
                    static_cast<int>(s.rect.width), static_cast<int>(s.rect.height), side);
    }
    return std::nullopt;
  }
  if (const auto sprite = engine::Resources::Load<engine::Sprite>(path); sprite && sprite->texture) {
    return Scaled(sprite->texture->image, static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                  static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height), side);
  }
  if (const auto texture = engine::Resources::Load<engine::Texture>(path)) {
    const Image& image = texture->image;
    return Scaled(image, 0, 0, image.width, image.height, side);
  }
  return std::nullopt;
}

}  // namespace korvane_tool
