/*
 * Records the commands of a pass in current_ and publishes them as lastPass_ when the pass ends,
 * so readers see finished passes only. Queued press texts become active at BeginPass, are used up
 * by matching buttons in Submit, and are reported as unmatched if still left at EndPass.
 */
#include "engine/headless/headless_gui.h"

#include <algorithm>

namespace engine {

const GuiCommand* HeadlessGui::FindInLastPass(std::string_view text) const {
  for (const GuiCommand& c : lastPass_)
    if (c.text == text) return &c;
  return nullptr;
}

void HeadlessGui::BeginPass(int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  current_.clear();
  activeTexts_ = std::move(pressTexts_);
  pressTexts_.clear();
}

Rect HeadlessGui::ReferenceRect(const GuiCommand& c) const {
  const Vector3 a = c.matrix.MultiplyPoint({c.rect.x, c.rect.y, 0});
  const Vector3 b = c.matrix.MultiplyPoint({c.rect.xMax(), c.rect.yMax(), 0});
  // Undoes the screen stretch: on a 2048 pixel wide screen sx is 0.5, so pixel 200 becomes
  // reference x 100.
  const float sx = Gui::kReferenceWidth / static_cast<float>(screenWidth_);
  const float sy = Gui::kReferenceHeight / static_cast<float>(screenHeight_);
  return {std::min(a.x, b.x) * sx, std::min(a.y, b.y) * sy, std::abs(b.x - a.x) * sx,
          std::abs(b.y - a.y) * sy};
}

bool HeadlessGui::Submit(const GuiCommand& command) {
  current_.push_back(command);
  if (command.kind != GuiCommandKind::Button) return false;
  const auto text = std::find(activeTexts_.begin(), activeTexts_.end(), command.text);
  if (text != activeTexts_.end()) {
    // One queued text presses one button; a second button with the same text needs its own entry.
    activeTexts_.erase(text);
    current_.back().pressed = true;
  }
  return current_.back().pressed;
}

void HeadlessGui::EndPass() {
  unmatched_ = std::move(activeTexts_);
  activeTexts_.clear();
  lastPass_ = std::move(current_);
  current_.clear();
  ++passCount_;
}

bool HeadlessGui::PressAt(float x, float y) {
  const GuiCommand* hit = nullptr;
  // With <=, a later button replaces an earlier one of equal depth.
  for (const GuiCommand& c : lastPass_)
    if (c.kind == GuiCommandKind::Button && ReferenceRect(c).Contains(x, y) &&
        (!hit || c.depth <= hit->depth))
      hit = &c;
  if (!hit) return false;
  pressTexts_.push_back(hit->text);
  return true;
}

}  // namespace engine
