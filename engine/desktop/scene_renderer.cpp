#include "engine/desktop/scene_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/desktop/billboard.h"
#include "engine/desktop/gl_program.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine::desktop {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvRect;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = uUvRect.xy + aUv * uUvRect.zw;
  gl_Position = uViewProjection * world;
}
)";

// uLighting: 0 unlit (sprites), 1 the carried point light, 2 an even overhead light.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEye;
uniform int uLighting;
uniform int uFog;
uniform float uLightRange;
uniform float uAmbient;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor;
  if (c.a < 0.35) discard;  // cut-out figures: no sorting needed for their transparent parts
  vec3 rgb = c.rgb;
  float d = distance(vWorld, uEye);
  vec3 n = normalize(vNormal);
  if (uLighting == 1) {
    vec3 toEye = (uEye - vWorld) / max(d, 1e-4);
    float facing = abs(dot(n, toEye));  // faces are drawn from both sides
    float fade = clamp(1.0 - d / uLightRange, 0.0, 1.0);
    rgb *= uAmbient + (1.0 - uAmbient) * facing * fade * fade;
  } else if (uLighting == 2) {
    rgb *= 0.6 + 0.4 * abs(n.y);
  }
  if (uFog == 1) rgb = mix(rgb, uFogColor, clamp((d - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0));
  fragColor = vec4(rgb, c.a);
}
)";

// Row-major engine matrices go to GL with transpose set.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_TRUE, &m.m[0][0]); }

void SetNormalMatrix(GLint location, const Matrix4x4& model) {
  const Matrix4x4 inv = model.Inverse();
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  float n[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) n[r * 3 + c] = inv.m[c][r];
  glUniformMatrix3fv(location, 1, GL_TRUE, n);
}

struct Frustum {
  Matrix4x4 worldToView;
  float tanHalfY = 0, tanHalfX = 0, nearPlane = 0, farPlane = 0;

  // Conservative sphere test in view space (the camera looks along +Z).
  bool Outside(Vector3 worldCentre, float radius) const {
    const Vector3 p = worldToView.MultiplyPoint(worldCentre);
    if (p.z + radius < nearPlane || p.z - radius > farPlane) return true;
    const float ky = 1.0f / std::sqrt(1 + tanHalfY * tanHalfY),
                kx = 1.0f / std::sqrt(1 + tanHalfX * tanHalfX);
    if ((std::abs(p.y) - p.z * tanHalfY) * ky > radius) return true;
    if ((std::abs(p.x) - p.z * tanHalfX) * kx > radius) return true;
    return false;
  }
};

float MaxScale(const Matrix4x4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]));
  return best;
}

struct SpriteDraw {
  const SpriteRenderer* renderer;
  Matrix4x4 model;
  float distance;
};

}  // namespace

SceneRenderer::SceneRenderer() : spriteQuad_(Mesh::Quad(1, 1)) {
  program_ = BuildGlProgram(kVertexShader, kFragmentShader);
}

SceneRenderer::~SceneRenderer() {
  if (program_) glDeleteProgram(program_);
}

void SceneRenderer::SetViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void SceneRenderer::Render(Scene& scene) {
  stats_ = {};
  if (!program_) return;
  cache_.Collect();
  const ViewCamera camera = FindViewCamera(scene);
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  const Matrix4x4 projection =
      PerspectiveProjection(camera.verticalFovDegrees, aspect, camera.nearPlane, camera.farPlane);
  const Matrix4x4 viewProjection = projection * camera.worldToView;
  Frustum frustum;
  frustum.worldToView = camera.worldToView;
  frustum.tanHalfY = std::tan(camera.verticalFovDegrees * 3.14159265f / 360.0f);
  frustum.tanHalfX = frustum.tanHalfY * aspect;
  frustum.nearPlane = camera.nearPlane;
  // With fog everything past its end is fog colour anyway.
  frustum.farPlane = camera.firstPerson ? std::min(camera.farPlane, settings_.fogEnd + 1) : camera.farPlane;

  glViewport(0, 0, width_, height_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  const GLint uModel = glGetUniformLocation(program_, "uModel");
  const GLint uNormal = glGetUniformLocation(program_, "uNormalMatrix");
  const GLint uUvRect = glGetUniformLocation(program_, "uUvRect");
  const GLint uColor = glGetUniformLocation(program_, "uColor");
  const GLint uLighting = glGetUniformLocation(program_, "uLighting");
  SetMatrix(glGetUniformLocation(program_, "uViewProjection"), viewProjection);
  glUniform3f(glGetUniformLocation(program_, "uEye"), camera.position.x, camera.position.y,
              camera.position.z);
  glUniform1i(glGetUniformLocation(program_, "uFog"), camera.firstPerson ? 1 : 0);
  glUniform1f(glGetUniformLocation(program_, "uLightRange"), settings_.lightRange);
  glUniform1f(glGetUniformLocation(program_, "uAmbient"), settings_.ambient);
  glUniform1f(glGetUniformLocation(program_, "uFogStart"), settings_.fogStart);
  glUniform1f(glGetUniformLocation(program_, "uFogEnd"),
              std::max(settings_.fogEnd, settings_.fogStart + 0.01f));
  glUniform3f(glGetUniformLocation(program_, "uFogColor"), settings_.fogColor.r / 255.0f,
              settings_.fogColor.g / 255.0f, settings_.fogColor.b / 255.0f);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glUniform4f(uUvRect, 0, 0, 1, 1);
  glUniform1i(uLighting, camera.firstPerson ? 1 : 2);

  std::vector<SpriteDraw> sprites;
  for (GameObject* object : scene.AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    if (const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>();
        sprite && sprite->enabled() && sprite->sprite) {
      const Vector2 size = sprite->sprite->worldSize();
      const Vector2 pivot = sprite->sprite->pivot;
      const Matrix4x4 objectToWorld = object->transform().localToWorldMatrix();
      const Matrix4x4 model =
          (sprite->billboard ? BillboardToWorld(objectToWorld, camera.position) : objectToWorld) *
          Matrix4x4::Translate({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0}) *
          Matrix4x4::Scale(
              {size.x * (sprite->flipX ? -1.0f : 1.0f), size.y * (sprite->flipY ? -1.0f : 1.0f), 1});
      sprites.push_back({sprite, model, Vector3::Distance(object->transform().position(), camera.position)});
    }
    const MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (!renderer || !renderer->visible()) continue;
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const Matrix4x4 model = object->transform().localToWorldMatrix();
    const Bounds bounds = filter->sharedMesh->bounds();
    if (frustum.Outside(model.MultiplyPoint(bounds.center), bounds.extents.Magnitude() * MaxScale(model))) {
      ++stats_.culled;
      continue;
    }
    const GlMesh* mesh = cache_.Mesh(filter->sharedMesh);
    if (!mesh) continue;
    const std::shared_ptr<Material> material = renderer->sharedMaterial();
    const Color32 color = material ? material->color : Color32{255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(material ? material->mainTexture : nullptr));
    glUniform4f(uColor, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    SetMatrix(uModel, model);
    SetNormalMatrix(uNormal, model);
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh->indexCount / 3;
  }

  // Sprites: flat, unlit, blended at their edges; by sorting order, then far to near.
  if (!sprites.empty()) {
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
      if (a.renderer->sortingOrder != b.renderer->sortingOrder)
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
      return a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(uLighting, 0);
    const GlMesh* quad = cache_.Mesh(spriteQuad_);
    for (const SpriteDraw& s : sprites) {
      const Sprite& sprite = *s.renderer->sprite;
      const float tw = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->image.width)) : 1.0f;
      const float th = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->image.height)) : 1.0f;
      if (sprite.texture && sprite.rect.width > 0 && sprite.rect.height > 0)
        glUniform4f(uUvRect, sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw,
                    sprite.rect.height / th);
      else
        glUniform4f(uUvRect, 0, 0, 1, 1);
      const Color32 c = s.renderer->color;
      glUniform4f(uColor, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
      glBindTexture(GL_TEXTURE_2D, cache_.Texture(sprite.texture));
      SetMatrix(uModel, s.model);
      SetNormalMatrix(uNormal, s.model);
      glBindVertexArray(quad->vertexArray);
      glDrawElements(GL_TRIANGLES, quad->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      stats_.triangles += quad->indexCount / 3;
    }
    glUniform4f(uUvRect, 0, 0, 1, 1);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine::desktop
