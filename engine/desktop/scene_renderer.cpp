#include "engine/desktop/scene_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/desktop/draw_list.h"
#include "engine/desktop/gl_program.h"
#include "engine/display_settings.h"
#include "engine/game_object.h"
#include "engine/mesh_components.h"
#include "engine/render_environment.h"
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
// uAlphaCut: fragments less opaque than this are dropped (cut-out figures need no sorting for
// their transparent parts; blended surfaces keep every fragment).
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEye;
uniform int uLighting;
uniform int uFog;
uniform float uAlphaCut;
uniform float uLightRange;
uniform float uAmbient;
uniform vec3 uLightColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColor;
uniform float uGamma;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * uColor;
  if (c.a < uAlphaCut) discard;
  vec3 rgb = c.rgb;
  float d = distance(vWorld, uEye);
  vec3 n = normalize(vNormal);
  if (uLighting == 1) {
    vec3 toEye = (uEye - vWorld) / max(d, 1e-4);
    float facing = abs(dot(n, toEye));  // faces are drawn from both sides
    float fade = clamp(1.0 - d / uLightRange, 0.0, 1.0);
    rgb *= uLightColor * (uAmbient + (1.0 - uAmbient) * facing * fade * fade);
  } else if (uLighting == 2) {
    rgb *= 0.6 + 0.4 * abs(n.y);
  }
  if (uFog == 1) rgb = mix(rgb, uFogColor, clamp((d - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0));
  fragColor = vec4(pow(max(rgb, vec3(0.0)), vec3(1.0 / uGamma)), c.a);
}
)";

// Alpha is texture times tint: 89 of 255 (0.349) is dropped, 90 (0.353) is kept.
constexpr float kCutOutAlpha = 0.35f;
// Drops only alpha 0 and 1 of 255, since 1/255 is about 0.0039.
constexpr float kBlendedAlpha = 0.004f;

// Row-major engine matrices go to GL with transpose set.
void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_TRUE, &m.m[0][0]); }

// A model scaled by 2 along x has 0.5 there in its inverse, so normals lean away from the
// stretched axis. Their length changes too, which is why the fragment shader normalises them
// again.
void SetNormalMatrix(GLint location, const Matrix4x4& model) {
  const Matrix4x4 inv = model.Inverse();
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  float n[9];
  // Swapping the indices does the transposing, and only the upper 3x3 is read, so translation has
  // no effect on normals.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) n[r * 3 + c] = inv.m[c][r];
  glUniformMatrix3fv(location, 1, GL_TRUE, n);
}

}  // namespace

// Needs a current context with its entry points loaded. A program of 0 is not fatal here: Render
// then returns early.
SceneRenderer::SceneRenderer() : spriteQuad_(Mesh::Quad(1, 1)) {
  program_ = BuildGlProgram(kVertexShader, kFragmentShader);
}

// The context that owns the program must still be current at this point.
SceneRenderer::~SceneRenderer() {
  if (program_) glDeleteProgram(program_);
}

// A window of 0 by 0 becomes 1 by 1, which keeps the aspect ratio free of a division by zero.
void SceneRenderer::SetViewport(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Works on a copy, so the defaults in settings_ survive a scene that overrides them. The first
// enabled environment on an active object wins, in the order of AllObjects; it replaces all six
// values together.
RenderSettings SceneRenderer::SettingsFor(const Scene& scene) const {
  RenderSettings settings = settings_;
  for (GameObject* object : scene.AllObjects()) {
    if (!object->activeInHierarchy()) continue;
    const RenderEnvironment* environment = object->GetComponent<RenderEnvironment>();
    if (!environment || !environment->enabled()) continue;
    settings.lightColor = environment->lightColor;
    settings.lightRange = environment->lightRange;
    settings.ambient = environment->ambient;
    settings.fogStart = environment->fogStart;
    settings.fogEnd = environment->fogEnd;
    settings.fogColor = environment->fogColor;
    break;
  }
  return settings;
}

void SceneRenderer::Render(Scene& scene) {
  stats_ = {};
  if (!program_) return;
  cache_.Collect();
  const RenderSettings settings = SettingsFor(scene);
  lastSettings_ = settings;
  DrawListView view;
  view.camera = FindViewCamera(scene);
  const ViewCamera& camera = view.camera;
  view.aspect = static_cast<float>(width_) / static_cast<float>(height_);
  // With fog everything past its end is fog colour anyway.
  view.farLimit = camera.firstPerson ? settings.fogEnd + 1 : camera.farPlane;
  const DrawList list = BuildDrawList(scene, view);
  stats_.culled = list.culled;
  const Matrix4x4 projection =
      PerspectiveProjection(camera.verticalFovDegrees, view.aspect, camera.nearPlane, camera.farPlane);
  const Matrix4x4 viewProjection = projection * camera.worldToView;

  glViewport(0, 0, width_, height_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  const GLint uModel = glGetUniformLocation(program_, "uModel");
  const GLint uNormal = glGetUniformLocation(program_, "uNormalMatrix");
  const GLint uUvRect = glGetUniformLocation(program_, "uUvRect");
  const GLint uColor = glGetUniformLocation(program_, "uColor");
  const GLint uLighting = glGetUniformLocation(program_, "uLighting");
  const GLint uAlphaCut = glGetUniformLocation(program_, "uAlphaCut");
  SetMatrix(glGetUniformLocation(program_, "uViewProjection"), viewProjection);
  glUniform3f(glGetUniformLocation(program_, "uEye"), camera.position.x, camera.position.y,
              camera.position.z);
  glUniform1i(glGetUniformLocation(program_, "uFog"), camera.firstPerson ? 1 : 0);
  glUniform1f(glGetUniformLocation(program_, "uLightRange"), std::max(settings.lightRange, 0.01f));
  glUniform1f(glGetUniformLocation(program_, "uAmbient"), settings.ambient);
  glUniform3f(glGetUniformLocation(program_, "uLightColor"), settings.lightColor.r / 255.0f,
              settings.lightColor.g / 255.0f, settings.lightColor.b / 255.0f);
  glUniform1f(glGetUniformLocation(program_, "uFogStart"), settings.fogStart);
  glUniform1f(glGetUniformLocation(program_, "uFogEnd"),
              std::max(settings.fogEnd, settings.fogStart + 0.01f));
  glUniform3f(glGetUniformLocation(program_, "uFogColor"), settings.fogColor.r / 255.0f,
              settings.fogColor.g / 255.0f, settings.fogColor.b / 255.0f);
  glUniform1f(glGetUniformLocation(program_, "uGamma"),
              std::clamp(settings.gamma, DisplaySettings::kMinGamma, DisplaySettings::kMaxGamma));
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glUniform4f(uUvRect, 0, 0, 1, 1);
  glUniform1f(uAlphaCut, kCutOutAlpha);
  const int litMode = camera.firstPerson ? 1 : 2;

  auto drawMesh = [&](const MeshDraw& d) {
    const GlMesh* mesh = cache_.Mesh(d.mesh);
    if (!mesh) return;
    const Color32 color = d.material ? d.material->color : Color32{255, 255, 255, 255};
    glUniform1i(uLighting, d.material && d.material->unlit ? 0 : litMode);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(d.material ? d.material->mainTexture : nullptr));
    glUniform4f(uColor, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    SetMatrix(uModel, d.model);
    SetNormalMatrix(uNormal, d.model);
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += mesh->indexCount / 3;
  };
  for (const MeshDraw& d : list.opaque) drawMesh(d);

  // Sprites: flat, unlit, blended at their edges; by sorting order, then far to near.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!list.sprites.empty()) {
    glUniform1i(uLighting, 0);
    const GlMesh* quad = cache_.Mesh(spriteQuad_);
    for (const SpriteDraw& s : list.sprites) {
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
  }

  // See-through surfaces over everything, far to near; they do not hide what lies behind them.
  if (!list.blended.empty()) {
    glDepthMask(GL_FALSE);
    glUniform1f(uAlphaCut, kBlendedAlpha);
    for (const MeshDraw& d : list.blended) drawMesh(d);
    glUniform1f(uAlphaCut, kCutOutAlpha);
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine::desktop
