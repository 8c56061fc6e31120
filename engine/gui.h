#pragma once

// The immediate-mode GUI that components draw with in OnGUI.
//
//   void OnGUI() override {
//     engine::Gui& gui = *engine::Gui::Active();
//     gui.SetMatrix(engine::Gui::ReferenceScale(gui.screenWidth(), gui.screenHeight()));
//     gui.Label({10, 10, 200, 40}, "Score", skin.Custom(3));
//     if (gui.Button({412, 600, 200, 80}, "Start")) ...
//   }
//
// Rectangles are given in the space of the current matrix (the 1024 x 768 reference space
// after ReferenceScale). Each call becomes a GuiCommand handed to the GuiBackend, which draws it
// (desktop) or records it (headless) and decides whether a button was pressed in this pass.
// Depth: of overlapping controls, the lower depth is on top. Gui implements GuiPassHost; set it
// on the engine with Engine::SetGuiPassHost.

#include <memory>
#include <string>
#include <string_view>

#include "engine/gui_pass.h"
#include "engine/gui_style.h"
#include "engine/image.h"
#include "engine/matrix4x4.h"
#include "engine/rect.h"

namespace engine {

enum class GuiCommandKind { Label, Button, Box, DrawTexture };

struct GuiCommand {
  GuiCommandKind kind = GuiCommandKind::Label;
  Rect rect;  // as given by the caller, in the matrix's space
  std::string text;
  GuiStyle style;
  int depth = 0;
  Matrix4x4 matrix;                   // the drawing matrix at the time of the call
  std::shared_ptr<Texture> texture;   // DrawTexture only
  Color32 color{255, 255, 255, 255};  // the GUI colour tint
  bool pressed = false;               // Button only: the backend's answer
};

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  virtual void BeginPass(int screenWidth, int screenHeight) = 0;
  // Draws or records the command; for a button returns whether it was pressed in this pass.
  virtual bool Submit(const GuiCommand& command) = 0;
  virtual void EndPass() = 0;
};

class Gui : public GuiPassHost {
 public:
  explicit Gui(GuiBackend& backend) : backend_(&backend) {}
  ~Gui() override;

  // The Gui whose pass is open, or nullptr outside GUI passes.
  static Gui* Active();
  // The matrix that stretches the 1024 x 768 reference space over the screen.
  static Matrix4x4 ReferenceScale(int screenWidth, int screenHeight);
  static constexpr float kReferenceWidth = 1024;
  static constexpr float kReferenceHeight = 768;

  void BeginPass(int screenWidth, int screenHeight) override;
  void EndPass() override;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // State; reset to defaults at the start of every pass.
  void SetSkin(std::shared_ptr<const GuiSkin> skin) { skin_ = skin ? std::move(skin) : defaultSkin_; }
  const GuiSkin& skin() const { return *skin_; }
  void SetMatrix(const Matrix4x4& m) { matrix_ = m; }
  const Matrix4x4& matrix() const { return matrix_; }
  void SetDepth(int depth) { depth_ = depth; }
  int depth() const { return depth_; }
  void SetColor(Color32 c) { color_ = c; }

  void Label(const Rect& r, std::string_view text);
  void Label(const Rect& r, std::string_view text, const GuiStyle& style);
  // A button's text from "##" on is not shown: it tells buttons of the same shown text apart
  // (presses and scripts name the whole text).
  bool Button(const Rect& r, std::string_view text);
  bool Button(const Rect& r, std::string_view text, const GuiStyle& style);
  void Box(const Rect& r, std::string_view text = {});
  void Box(const Rect& r, std::string_view text, const GuiStyle& style);
  void DrawTexture(const Rect& r, std::shared_ptr<Texture> texture);

 private:
  bool Submit(GuiCommandKind kind, const Rect& r, std::string_view text, const GuiStyle& style,
              std::shared_ptr<Texture> texture = nullptr);

  GuiBackend* backend_;
  std::shared_ptr<const GuiSkin> defaultSkin_ = std::make_shared<GuiSkin>();
  std::shared_ptr<const GuiSkin> skin_ = defaultSkin_;
  Matrix4x4 matrix_;
  int depth_ = 0;
  Color32 color_{255, 255, 255, 255};
  int screenWidth_ = 1024;
  int screenHeight_ = 768;
  bool inPass_ = false;
  Gui* outer_ = nullptr;
};

}  // namespace engine
