#pragma once

// Recorded input, replayed frame by frame: for headless runs and regression tests.
//
// Script format, one event per line; blank lines and lines starting with '#' are ignored, words
// are separated by spaces or tabs, names are case-insensitive, frames count from 0:
//
//   frame 10 key W down                  key held from frame 10 (names: see input_keys.h)
//   frame 40 key W up
//   frame 50 mouse 12 -3                 mouse movement (pixels) during frame 50
//   frame 50 mouse-position 512 384      mouse position
//   frame 51 mouse-button left down      left, right or middle; down or up
//   frame 55 touch 0 began 100 200       finger id, began|moved|stationary|ended|canceled, x, y
//   frame 60 press Start                 GUI button press by its text (the rest of the line)
//
// Events may be listed in any frame order; events of one frame keep their order in the script.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace engine {

class InputScriptError : public std::runtime_error {
 public:
  // line is 1-based; 0 when the error is not about one line (an unreadable file).
  InputScriptError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

enum class ScriptedEventKind { Key, MouseDelta, MousePosition, MouseButton, Touch, GuiPress };

struct ScriptedEvent {
  long frame = 0;
  int line = 0;  // where the script said it
  ScriptedEventKind kind = ScriptedEventKind::Key;
  Key key = Key::W;                        // Key
  MouseButton button = MouseButton::Left;  // MouseButton
  bool down = false;                       // Key, MouseButton
  float x = 0.0f;                          // MouseDelta, MousePosition, Touch
  float y = 0.0f;                          // MouseDelta, MousePosition, Touch
  int fingerId = 0;                        // Touch
  TouchPhase phase = TouchPhase::Began;    // Touch
  std::string text;                        // GuiPress
};

class ScriptedInput {
 public:
  // Throws InputScriptError naming the first bad line.
  static ScriptedInput Parse(std::string_view text);
  static ScriptedInput Load(const std::filesystem::path& file);

  // Feeds the state every event of the frames up to and including frame that it has not fed
  // yet, so a frame loop that skips frame numbers loses nothing.
  void ApplyUpTo(long frame, InputState& state);
  // ApplyUpTo the state's current frame; call it right after state.BeginFrame().
  void Apply(InputState& state) { ApplyUpTo(state.frameIndex(), state); }

  bool Finished() const { return next_ == events_.size(); }
  // The frame of the last event, -1 for an empty script.
  long LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  const std::vector<ScriptedEvent>& Events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;  // by frame, script order within a frame
  size_t next_ = 0;
};

}  // namespace engine
