/*
 * Turns each control call into a GuiCommand stamped with the current matrix, depth and colour,
 * hands it to the backend at once and passes the backend's answer back. BeginPass resets that
 * drawing state and makes this Gui the active one; EndPass puts back the Gui that was active
 * before, so passes of different Gui objects can nest.
 */
#include "engine/gui.h"

namespace engine {
namespace {
Gui* g_active = nullptr;
}

Gui::~Gui() {
  if (g_active == this) g_active = outer_;
}

Gui* Gui::Active() { return g_active; }

Matrix4x4 Gui::ReferenceScale(int screenWidth, int screenHeight) {
  // On a 2048 x 1536 screen both factors are 2, so reference x 100 lands on pixel 200.
  return Matrix4x4::Scale({static_cast<float>(screenWidth) / kReferenceWidth,
                           static_cast<float>(screenHeight) / kReferenceHeight, 1});
}

void Gui::BeginPass(int screenWidth, int screenHeight) {
  // Closing a pass left open keeps the backend's begin and end calls paired and stops outer_ from
  // pointing at this Gui itself.
  if (inPass_) EndPass();
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  skin_ = defaultSkin_;
  matrix_ = Matrix4x4::Identity();
  depth_ = 0;
  color_ = {255, 255, 255, 255};
  inPass_ = true;
  outer_ = g_active;
  g_active = this;
  backend_->BeginPass(screenWidth, screenHeight);
}

void Gui::EndPass() {
  if (!inPass_) return;
  backend_->EndPass();
  inPass_ = false;
  if (g_active == this) g_active = outer_;
  outer_ = nullptr;
}

bool Gui::Submit(GuiCommandKind kind, const Rect& r, std::string_view text, const GuiStyle& style,
                 std::shared_ptr<Texture> texture) {
  if (!inPass_) return false;  // drawing outside a pass has nowhere to go
  GuiCommand c;
  c.kind = kind;
  c.rect = r;
  c.text = std::string(text);
  c.style = style;
  c.depth = depth_;
  c.matrix = matrix_;
  c.texture = std::move(texture);
  c.color = color_;
  return backend_->Submit(c);
}

void Gui::Label(const Rect& r, std::string_view text) { Label(r, text, skin_->label); }
void Gui::Label(const Rect& r, std::string_view text, const GuiStyle& style) {
  Submit(GuiCommandKind::Label, r, text, style);
}
bool Gui::Button(const Rect& r, std::string_view text) { return Button(r, text, skin_->button); }
bool Gui::Button(const Rect& r, std::string_view text, const GuiStyle& style) {
  return Submit(GuiCommandKind::Button, r, text, style);
}
void Gui::Box(const Rect& r, std::string_view text) { Box(r, text, skin_->box); }
void Gui::Box(const Rect& r, std::string_view text, const GuiStyle& style) {
  Submit(GuiCommandKind::Box, r, text, style);
}
void Gui::DrawTexture(const Rect& r, std::shared_ptr<Texture> texture) {
  // The texture's name travels as the command text; a null texture gives empty text.
  Submit(GuiCommandKind::DrawTexture, r, texture ? texture->name : std::string(), skin_->label, texture);
}

}  // namespace engine
