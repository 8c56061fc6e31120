#include "engine/desktop/imgui_gui_backend.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/input.h"
#include "engine/log.h"

namespace engine::desktop {
namespace {

constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
// Sizes made up front; others are added between passes when first asked for.
constexpr int kPreloadedSizes[] = {14, 20, 28, 40, 56};
// Fonts waiting to be loaded count towards this limit as well.
constexpr std::size_t kMaxFonts = 48;  // beyond this, the nearest loaded size is scaled instead

const char* FontFile(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic:
      return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldAndItalic:
      return "DejaVuSans-BoldOblique.ttf";
    // Normal shares the return after the switch, which also serves a value outside the enum.
    case FontStyle::Normal:
      break;
  }
  return "DejaVuSans.ttf";
}

// Multiplies channel by channel with 255 as the neutral value, rounding down: alpha 235 tinted by
// 128 gives 117.
ImU32 Tint(Color32 c, Color32 tint) {
  auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<int>(a) * b / 255; };
  return IM_COL32(mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a));
}

// Returns how many earlier entries had this text, then counts this one, so the third "Locked" gets
// 2. The numbering has to agree with TopmostButtonAt, whose identities are compared with these.
int CountOrdinal(std::vector<std::pair<std::string, int>>& ordinals, const std::string& text) {
  auto it = std::find_if(ordinals.begin(), ordinals.end(), [&](const auto& o) { return o.first == text; });
  if (it == ordinals.end()) it = ordinals.insert(ordinals.end(), {text, 0});
  return it->second++;
}

}  // namespace

ImGuiGuiBackend::ImGuiGuiBackend(SdlGlWindow& window, GlResourceCache& textures) : textures_(&textures) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file: we draw no ImGui windows
  io.LogFilename = nullptr;
  // The game decides the cursor's lock and visibility, not ImGui.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  fontFolder_ = kDefaultFontFolder;
  if (!std::filesystem::exists(std::filesystem::path(fontFolder_) / FontFile(FontStyle::Normal)))
    Log::Warning("DejaVu fonts not found in " + fontFolder_ + "; using Dear ImGui's built-in font", nullptr);
  // Normal and bold are made for each listed size, ten fonts in all; italic styles wait until text
  // asks for them.
  for (int size : kPreloadedSizes)
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) pendingFonts_.push_back({size, style});
  LoadPendingFonts();
}

// An open frame is ended first, then both backends shut down while the ImGui context they are
// attached to still exists. The renderer's shutdown deletes GL objects, so the GL context must
// still be there.
ImGuiGuiBackend::~ImGuiGuiBackend() {
  if (frameOpen_) ImGui::EndFrame();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Adds the queued fonts to the atlas. This must run outside an ImGui frame, since the atlas is
// locked while one is open; hence FontFor only queues and BeginPass calls this before NewFrame.
void ImGuiGuiBackend::LoadPendingFonts() {
  // Leaving early spares a rebuild and upload of the whole atlas in passes that need no new font.
  if (pendingFonts_.empty()) return;
  ImGuiIO& io = ImGui::GetIO();
  for (const FontKey& key : pendingFonts_) {
    if (fonts_.count(key)) continue;
    const std::filesystem::path file = std::filesystem::path(fontFolder_) / FontFile(key.style);
    ImFont* font = nullptr;
    if (std::filesystem::exists(file))
      font = io.Fonts->AddFontFromFileTTF(file.c_str(), static_cast<float>(key.pixels));
    // Without a font file the built-in font is added at the same pixel size, whatever the style,
    // so the key still gets an entry.
    if (!font) {
      ImFontConfig config;
      config.SizePixels = static_cast<float>(key.pixels);
      font = io.Fonts->AddFontDefault(&config);
    }
    fonts_[key] = font;
  }
  pendingFonts_.clear();
  io.Fonts->Build();
  // The atlas changed: the renderer uploads it again.
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

ImFont* ImGuiGuiBackend::FontFor(float pixels, FontStyle style) {
  // The key is a whole pixel size from 6 to 160, while Paint draws at the exact size: text of 200
  // pixels uses the 160 font scaled up.
  const FontKey wanted{std::clamp(static_cast<int>(std::lround(pixels)), 6, 160), style};
  if (auto it = fonts_.find(wanted); it != fonts_.end()) return it->second;
  if (fonts_.size() + pendingFonts_.size() < kMaxFonts &&
      std::find(pendingFonts_.begin(), pendingFonts_.end(), wanted) == pendingFonts_.end())
    pendingFonts_.push_back(wanted);
  // Meanwhile the nearest loaded size of the style (or any style), scaled.
  ImFont* best = nullptr;
  int bestGap = 1 << 30;
  for (const auto& [key, font] : fonts_) {
    // The penalty of 1000 exceeds the largest possible size gap of 154, so a font of the right
    // style beats any other. For 24 pixels, loaded sizes 20 and 28 tie at 4 and the smaller, met
    // first in the map, is kept.
    const int gap = std::abs(key.pixels - wanted.pixels) + (key.style == style ? 0 : 1000);
    if (gap < bestGap) {
      bestGap = gap;
      best = font;
    }
  }
  return best;
}

// Turns this frame's input into at most one pointer press for the coming pass. It reads lastPass_,
// so it has to run before the new pass replaces that.
void ImGuiGuiBackend::UpdatePresses() {
  InputState& input = InputState::Current();
  for (std::string& text : input.TakeGuiPresses()) scriptedPresses_.push_back(std::move(text));
  // A press whose button was not submitted in its pass must not fire in a later one.
  press_.reset();

  const ScreenPoint mouse = input.mousePosition();
  hovered_ = TopmostButtonAt(lastPass_, mouse.x, mouse.y);
  // Down is handled before up, so a click that begins and ends within one frame still counts.
  if (input.GetMouseButtonDown(MouseButton::Left)) pointerDown_ = hovered_;
  if (input.GetMouseButtonUp(MouseButton::Left)) {
    // Pressing on one button and releasing on another, or on empty space, gives no press.
    if (pointerDown_ && pointerDown_ == hovered_) press_ = pointerDown_;
    pointerDown_.reset();
  }
  // Touches share pointerDown_ with the mouse, so the latest one to begin replaces the button
  // remembered before.
  for (const Touch& t : input.touches()) {
    const auto at = TopmostButtonAt(lastPass_, t.position.x, t.position.y);
    if (t.phase == TouchPhase::Began) pointerDown_ = at;
    if (t.phase == TouchPhase::Ended) {
      if (pointerDown_ && pointerDown_ == at) press_ = pointerDown_;
      pointerDown_.reset();
    }
    // A canceled touch forgets its button, so no later release can complete the press.
    if (t.phase == TouchPhase::Canceled) pointerDown_.reset();
  }
}

void ImGuiGuiBackend::BeginPass(int, int) {
  // A pass left open is finished first, because ImGui frames cannot nest.
  if (frameOpen_) EndPass();
  LoadPendingFonts();
  UpdatePresses();
  current_.clear();
  ordinals_.clear();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  frameOpen_ = true;
}

bool ImGuiGuiBackend::Submit(const GuiCommand& command) {
  if (!frameOpen_) return false;
  current_.push_back(command);
  // Refers to the stored copy, so setting pressed here also changes how Paint fills the button.
  GuiCommand& c = current_.back();
  if (c.kind != GuiCommandKind::Button) return false;
  const ButtonIdentity id{c.text, CountOrdinal(ordinals_, c.text)};
  if (press_ && *press_ == id) {
    c.pressed = true;
    // Each press is used up by the button it matches. A scripted press with the same text stays
    // queued for the next such button.
    press_.reset();
  } else if (auto s = std::find(scriptedPresses_.begin(), scriptedPresses_.end(), c.text);
             s != scriptedPresses_.end()) {
    c.pressed = true;
    scriptedPresses_.erase(s);
  }
  return c.pressed;
}

void ImGuiGuiBackend::Paint(const GuiCommand& c, bool hovered) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const Rect r = ScreenRect(c);
  const ImVec2 min(r.x, r.y), max(r.xMax(), r.yMax());
  const float scale = std::max(0.25f, TextScale(c));
  auto image = [&](const std::shared_ptr<Texture>& t) {
    const auto id = static_cast<std::intptr_t>(textures_->Texture(t));
    // Textures are stored bottom row first, so the top of the rectangle samples v = 1.
    draw->AddImage(reinterpret_cast<ImTextureID>(id), min, max, ImVec2(0, 1), ImVec2(1, 0),
                   Tint({255, 255, 255, 255}, c.color));
  };

  switch (c.kind) {
    case GuiCommandKind::DrawTexture:
      if (c.texture) image(c.texture);
      return;
    case GuiCommandKind::Button:
      if (c.style.background) {
        image(c.style.background);
      } else {
        const Color32 fill = c.pressed ? Color32{40, 36, 52, 235}
                             : hovered ? Color32{96, 84, 120, 235}
                                       : Color32{66, 58, 84, 230};
        draw->AddRectFilled(min, max, Tint(fill, c.color), 6 * scale);
        draw->AddRect(min, max, Tint({170, 160, 200, 255}, c.color), 6 * scale, 0,
                      std::max(1.0f, 1.5f * scale));
      }
      break;
    case GuiCommandKind::Box:
      if (c.style.background) {
        image(c.style.background);
      } else {
        draw->AddRectFilled(min, max, Tint({0, 0, 0, 160}, c.color), 4 * scale);
        draw->AddRect(min, max, Tint({140, 140, 150, 200}, c.color), 4 * scale);
      }
      break;
    case GuiCommandKind::Label:
      if (c.style.background) image(c.style.background);
      break;
  }
  // Text from "##" on names the control without being shown (two "+" buttons stay apart).
  const std::string shown = c.text.substr(0, c.text.find("##"));
  if (shown.empty()) return;
  const float pixels = TextPixelSize(c);
  ImFont* font = FontFor(pixels, c.style.fontStyle);
  if (!font) return;
  const float padding = 4 * scale;
  const float wrap = c.style.wordWrap ? std::max(1.0f, r.width - 2 * padding) : 0.0f;
  const ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, wrap, shown.c_str());
  const TextPosition at = AlignText(r, size.x, size.y, c.style.alignment, padding);
  for (const TextOffset& o : OutlineOffsets(c.style, pixels))
    draw->AddText(font, pixels, ImVec2(std::round(at.x + o.x), std::round(at.y + o.y)),
                  Tint(c.style.outlineColor, c.color), shown.c_str(), nullptr, wrap);
  draw->AddText(font, pixels, ImVec2(std::round(at.x), std::round(at.y)), Tint(c.style.textColor, c.color),
                shown.c_str(), nullptr, wrap);
}

void ImGuiGuiBackend::EndPass() {
  if (!frameOpen_) return;
  // The hover highlight is judged on the previous pass, like presses.
  std::vector<std::pair<std::string, int>> ordinals;
  // Runs parallel to current_ in call order, because ordinals depend on that order while painting
  // follows depth.
  std::vector<bool> hovered(current_.size(), false);
  for (std::size_t i = 0; i < current_.size(); ++i)
    if (current_[i].kind == GuiCommandKind::Button) {
      const ButtonIdentity id{current_[i].text, CountOrdinal(ordinals, current_[i].text)};
      hovered[i] = hovered_ && *hovered_ == id;
    }
  for (std::size_t i : PaintOrder(current_)) Paint(current_[i], hovered[i]);
  // This also ends the ImGui frame, so no separate EndFrame is needed.
  ImGui::Render();
  frameOpen_ = false;
  hasDrawData_ = true;
  // Scripted presses that found no button are dropped, as in the headless backend.
  scriptedPresses_.clear();
  // From here on this pass is what the next BeginPass tests the pointer against.
  lastPass_ = std::move(current_);
  current_.clear();
}

void ImGuiGuiBackend::RenderDrawData() {
  // Before the first finished pass there is no draw data to hand over.
  if (!hasDrawData_) return;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::desktop
