#include "engine/desktop/view_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/character_controller.h"
#include "engine/character_controller_first_person.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/transform.h"

namespace engine::desktop {

ViewCamera MakeViewCamera(Vector3 position, const Quaternion& rotation) {
  ViewCamera c;
  c.position = position;
  c.rotation = rotation;
  // The inverse of the camera's placement: for an unrotated camera at z = -5, the world origin
  // lands at z = 5 in view space.
  c.worldToView = Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
  return c;
}

ViewCamera FindViewCamera(const Scene& scene) {
  const std::vector<GameObject*> objects = scene.AllObjects();
  for (GameObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    const FirstPersonController* player = o->GetComponent<FirstPersonController>();
    if (!player || !player->enabled()) continue;
    ViewCamera c;
    if (const GameObject* view = player->view.get(); view && view->activeInHierarchy()) {
      c = MakeViewCamera(view->transform().position(), view->transform().rotation());
    } else {
      Vector3 eye = o->transform().position();
      if (const CharacterController* body = o->GetComponent<CharacterController>())
        eye += body->center + Vector3{0, body->height * 0.4f, 0};
      c = MakeViewCamera(eye, o->transform().rotation());
    }
    c.firstPerson = true;
    c.nearPlane = player->viewNearPlane;
    return c;
  }
  for (GameObject* o : objects)
    if (o->activeInHierarchy() && (o->name() == "Main Camera" || o->tag() == "MainCamera"))
      return MakeViewCamera(o->transform().position(), o->transform().rotation());

  // Overview: frame the centres of everything drawn.
  bool any = false;
  Vector3 lo, hi;
  for (GameObject* o : objects) {
    if (!o->activeInHierarchy() || (!o->GetComponent<MeshRenderer>() && !o->GetComponent<SpriteRenderer>()))
      continue;
    const Vector3 p = o->transform().position();
    lo = any ? Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)} : p;
    hi = any ? Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)} : p;
    any = true;
  }
  const Vector3 centre = any ? (lo + hi) * 0.5f : Vector3{};
  const float extent = any ? std::max({hi.x - lo.x, hi.z - lo.z, 4.0f}) : 4.0f;
  // Pitched down 55 degrees, backed off along -Z until the extent fits the view.
  const float pitch = 55.0f;
  const float distance = extent * 1.1f;
  const float rad = pitch * std::numbers::pi_v<float> / 180.0f;
  const Vector3 eye = centre + Vector3{0, std::sin(rad) * distance, -std::cos(rad) * distance};
  ViewCamera c = MakeViewCamera(eye, Quaternion::Euler(pitch, 0, 0));
  c.farPlane = std::max(200.0f, distance * 4);
  return c;
}

Matrix4x4 PerspectiveProjection(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  // Written as a negation so that NaN is replaced as well.
  if (!(aspect > 0)) aspect = 1;
  const float fov = std::clamp(verticalFovDegrees, 1.0f, 179.0f) * std::numbers::pi_v<float> / 180.0f;
  const float f = 1.0f / std::tan(fov / 2);
  // Keeps near above zero and far at least twice near, so the divisions by fa - n stay finite.
  const float n = std::max(nearPlane, 1e-4f), fa = std::max(farPlane, n * 2);
  Matrix4x4 p;
  p.m[0][0] = f / aspect;
  p.m[1][1] = f;
  p.m[2][2] = (fa + n) / (fa - n);
  p.m[2][3] = -2 * fa * n / (fa - n);
  // Copies view-space z into w for the perspective divide: z = n then gives -n / n = -1, and z =
  // fa gives 1.
  p.m[3][2] = 1;
  p.m[3][3] = 0;
  return p;
}

}  // namespace engine::desktop
