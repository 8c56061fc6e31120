#pragma once

// Button presses given on the command line (--press TEXT, repeatable), made in order: each as
// soon as a button with its text is on screen. The frame right after a press is skipped, because
// its GUI pass may still show the screen the press is leaving. A press whose button has not
// appeared within the patience gives up the queue, so a run cannot wait for ever.

#include <optional>
#include <string>
#include <vector>

#include "engine/gui.h"

namespace Dreadmere {

class PressQueue {
 public:
  explicit PressQueue(std::vector<std::string> texts, long patienceFrames = 600);

  // Once a frame, with what the previous frame's GUI drew: the text to press in this frame, if any.
  std::optional<std::string> Next(const std::vector<engine::GuiCommand>& lastPass);

  bool Done() const { return next_ >= texts_.size(); }
  // The press that waited in vain, once the queue gave up.
  const std::optional<std::string>& givenUp() const { return givenUp_; }
  // Presses not made yet (the one given up included).
  std::vector<std::string> Pending() const;

 private:
  std::vector<std::string> texts_;
  std::size_t next_ = 0;
  long patience_;
  long waited_ = 0;
  bool skipFrame_ = false;
  std::optional<std::string> givenUp_;
};

}  // namespace Dreadmere
