/*
 * Hands out queued button texts one at a time, comparing the text at the front with the buttons of
 * the last GUI pass and moving on only when it is found.
 */
#include "apps/dreadmere/press_queue.h"

namespace Dreadmere {
namespace {

bool HasButton(const std::vector<engine::GuiCommand>& pass, const std::string& text) {
  for (const engine::GuiCommand& c : pass)
    if (c.kind == engine::GuiCommandKind::Button && c.text == text) return true;
  return false;
}

}  // namespace

PressQueue::PressQueue(std::vector<std::string> texts, long patienceFrames)
    : texts_(std::move(texts)), patience_(patienceFrames) {}

std::optional<std::string> PressQueue::Next(const std::vector<engine::GuiCommand>& lastPass) {
  if (Done() || givenUp_) return std::nullopt;
  if (skipFrame_) {
    skipFrame_ = false;
    return std::nullopt;
  }
  const std::string& text = texts_[next_];
  if (HasButton(lastPass, text)) {
    ++next_;
    // The patience counts afresh for each press.
    waited_ = 0;
    skipFrame_ = true;
    return text;
  }
  // With a patience of 600, the 601st frame without the button gives up the queue.
  if (++waited_ > patience_) givenUp_ = text;
  return std::nullopt;
}

std::vector<std::string> PressQueue::Pending() const {
  return {texts_.begin() + static_cast<std::ptrdiff_t>(next_), texts_.end()};
}

}  // namespace Dreadmere
