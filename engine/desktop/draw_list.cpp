/*
 * Sorts what a scene shows from one camera into opaque meshes, sprites and blended meshes. An
 * active object is looked at for a sprite and then for a mesh, so it can enter the list twice.
 * Meshes must pass a bounding sphere test against the view; sprites are not culled. The entries
 * hold plain pointers to objects and sprite renderers, so the list must not outlive them.
 */
#include "engine/desktop/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/desktop/billboard.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine::desktop {
namespace {

// tanHalfY and tanHalfX are half the height and half the width of the view at distance 1.
struct Frustum {
  Matrix4x4 worldToView;
  float tanHalfY = 0, tanHalfX = 0, nearPlane = 0, farPlane = 0;

  // Conservative sphere test in view space (the camera looks along +Z).
  bool Outside(Vector3 worldCentre, float radius) const {
    const Vector3 p = worldToView.MultiplyPoint(worldCentre);
    if (p.z + radius < nearPlane || p.z - radius > farPlane) return true;
    // These factors are the cosines of the half angles and turn the overshoot at depth z into the
    // distance from the slanted side plane. With tanHalfY 1 and a centre at y 5, z 3, that is (5 -
    // 3) * 0.707 = 1.41: radius 1 is outside, radius 2 is kept.
    const float ky = 1.0f / std::sqrt(1 + tanHalfY * tanHalfY),
                kx = 1.0f / std::sqrt(1 + tanHalfX * tanHalfX);
    if ((std::abs(p.y) - p.z * tanHalfY) * ky > radius) return true;
    if ((std::abs(p.x) - p.z * tanHalfX) * kx > radius) return true;
    return false;
  }
};

// The longest axis decides, so that the sphere still covers an unevenly scaled mesh: scale (1, 3,
// 2) gives 3.
float MaxScale(const Matrix4x4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]));
  return best;
}

// Read from the right: the quad is scaled to the sprite's size, shifted to bring the pivot to the
// object's origin, then placed in the world. Pivot (0.5, 0) and height 2 shift it up by 1, so the
// figure stands on its origin. Flipping comes before the shift and thus mirrors the picture in
// place. The caller must have checked that sprite.sprite is set.
Matrix4x4 SpriteModel(const GameObject& object, const SpriteRenderer& sprite, Vector3 eye) {
  const Vector2 size = sprite.sprite->worldSize();
  const Vector2 pivot = sprite.sprite->pivot;
  const Matrix4x4 objectToWorld = object.transform().localToWorldMatrix();
  return (sprite.billboard ? BillboardToWorld(objectToWorld, eye) : objectToWorld) *
         Matrix4x4::Translate({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0}) *
         Matrix4x4::Scale(
             {size.x * (sprite.flipX ? -1.0f : 1.0f), size.y * (sprite.flipY ? -1.0f : 1.0f), 1});
}

}  // namespace

DrawList BuildDrawList(const Scene& scene, const DrawListView& view) {
  DrawList list;
  const ViewCamera& camera = view.camera;
  const float aspect = view.aspect > 0 ? view.aspect : 1.0f;
  Frustum frustum;
  frustum.worldToView = camera.worldToView;
  // Dividing by 360 instead of 180 halves the angle: 60 degrees become 0.524 radians, with a
  // tangent of 0.577.
  frustum.tanHalfY = std::tan(camera.verticalFovDegrees * 3.14159265f / 360.0f);
  frustum.tanHalfX = frustum.tanHalfY * aspect;
  frustum.nearPlane = camera.nearPlane;
  frustum.farPlane = std::min(camera.farPlane, view.farLimit);

  for (GameObject* object : scene.AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    if (const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
        sprite && sprite->enabled() && sprite->sprite)
      list.sprites.push_back({object, sprite, SpriteModel(*object, *sprite, camera.position),
                              Vector3::Distance(object->transform().position(), camera.position)});
    const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->visible()) continue;
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const Matrix4x4 model = object->transform().localToWorldMatrix();
    const Bounds bounds = filter->sharedMesh->bounds();
    const Vector3 centre = model.MultiplyPoint(bounds.center);
    if (frustum.Outside(centre, bounds.extents.Magnitude() * MaxScale(model))) {
      ++list.culled;
      continue;
    }
    MeshDraw draw{object, filter->sharedMesh, renderer->sharedMaterial(), model,
                  Vector3::Distance(centre, camera.position)};
    (draw.material && draw.material->translucent() ? list.blended : list.opaque).push_back(std::move(draw));
  }

  std::stable_sort(list.sprites.begin(), list.sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
    // Distance counts only within one sorting order: order 0 at 3 units is drawn before order 1 at
    // 10. Full ties keep scene order, as the sort is stable.
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });
  std::stable_sort(list.blended.begin(), list.blended.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
  return list;
}

}  // namespace engine::desktop
