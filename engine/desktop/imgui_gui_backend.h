#pragma once

// The GUI backend of the desktop: paints every GuiCommand of a pass with Dear ImGui's draw lists
// (labels, buttons, boxes, textures at their rectangles through the command's matrix, lower
// depth on top, DejaVu fonts at the style's size and weight) and decides button presses.
//
// A press is a left click or a touch whose down and up both land on the same button, judged on
// what the previous pass drew (what the player saw), and it fires in the pass of the release.
// Scripted presses queued on engine::InputState by button text press the first button with that
// text, as in the headless backend. The painted pass is kept until RenderDrawData, which the
// frame loop calls after the 3D scene so the GUI lies on top.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/gl_resource_cache.h"
#include "engine/desktop/gui_layout.h"
#include "engine/desktop/sdl_gl_window.h"
#include "engine/gui.h"

struct ImFont;

namespace engine::desktop {

class ImGuiGuiBackend : public GuiBackend {
 public:
  ImGuiGuiBackend(SdlGlWindow& window, GlResourceCache& textures);
  ~ImGuiGuiBackend() override;
  ImGuiGuiBackend(const ImGuiGuiBackend&) = delete;
  ImGuiGuiBackend& operator=(const ImGuiGuiBackend&) = delete;

  void BeginPass(int screenWidth, int screenHeight) override;
  bool Submit(const GuiCommand& command) override;
  void EndPass() override;
  // Draws the last finished pass into the current framebuffer.
  void RenderDrawData();

  // Commands of the last finished pass, in call order (for automation and tests).
  const std::vector<GuiCommand>& lastPass() const { return lastPass_; }

 private:
  struct FontKey {
    int pixels;
    FontStyle style;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
  };
  ImFont* FontFor(float pixels, FontStyle style);
  void LoadPendingFonts();
  void UpdatePresses();
  void Paint(const GuiCommand& c, bool hovered);

  GlResourceCache* textures_;
  bool frameOpen_ = false;
  bool hasDrawData_ = false;
  std::map<FontKey, ImFont*> fonts_;
  std::vector<FontKey> pendingFonts_;
  std::vector<GuiCommand> current_, lastPass_;
  std::vector<std::pair<std::string, int>> ordinals_;  // per text, buttons submitted so far this pass
  std::vector<std::string> scriptedPresses_;
  std::optional<ButtonIdentity> pointerDown_;
  std::optional<ButtonIdentity> press_;
  std::optional<ButtonIdentity> hovered_;
  std::string fontFolder_;
};

}  // namespace engine::desktop
