#pragma once

// Draws the scene from the view camera (view_camera.h) with OpenGL 3.3 core: every visible
// mesh renderer (the static batch is one of them, so it goes out as one draw call), lit by a
// point light that the player carries and faded into distance fog; then sprites, flat and
// unlit, by sorting order and from far to near, billboards turned to face the camera; then the
// see-through meshes blended over all (draw_list.h). Objects whose bounds
// lie outside the view are skipped. Needs a current GL context; Render clears nothing (the frame loop clears
// first).

#include <memory>

#include "engine/desktop/gl_resource_cache.h"
#include "engine/desktop/view_camera.h"
#include "engine/frame_hooks.h"

namespace engine::desktop {

// The defaults; a scene's RenderEnvironment (engine/render_environment.h) overrides them.
struct RenderSettings {
  Color32 lightColor{255, 240, 220, 255};
  float lightRange = 14.0f;  // world units at which the carried light has faded out
  float ambient = 0.22f;     // light everywhere, so unlit corners are dark but not black
  float fogStart = 5.0f;     // world units from the eye
  float fogEnd = 22.0f;
  Color32 fogColor{10, 9, 14, 255};  // also the colour the frame is cleared to
  float gamma = 1.0f;                // brightness: colours are raised to 1 / gamma (0.5 to 2)
};

struct RenderStats {
  int drawCalls = 0;
  int culled = 0;
  long long triangles = 0;
};

class SceneRenderer : public Renderer {
 public:
  SceneRenderer();
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The drawable size to render into; the frame loop sets it every frame.
  void SetViewport(int width, int height);
  RenderSettings& settings() { return settings_; }
  const RenderStats& lastStats() const { return stats_; }
  GlResourceCache& cache() { return cache_; }
  // The settings the scene asks for: the defaults above, or its RenderEnvironment's.
  RenderSettings SettingsFor(const Scene& scene) const;
  // Those of the last frame rendered (the frame loop clears to its fog colour).
  const RenderSettings& lastSettings() const { return lastSettings_; }

  void Render(Scene& scene) override;

 private:
  unsigned program_ = 0;
  GlResourceCache cache_;
  std::shared_ptr<Mesh> spriteQuad_;
  RenderSettings settings_;
  RenderSettings lastSettings_;
  RenderStats stats_;
  int width_ = 1024, height_ = 768;
};

}  // namespace engine::desktop
