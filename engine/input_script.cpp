/*
 * Turns a text script of input events into a list ordered by frame and replays it into an
 * InputState. Parse cuts the text into lines and hands each one that isn't blank or a comment to a
 * LineParser, which pulls words off a LineReader and either fills one ScriptedEvent or throws
 * InputScriptError with the line number. Load reads a file and passes its contents to Parse.
 * Afterwards ApplyUpTo walks the sorted list with the cursor next_, which only moves forward, so
 * each event is fed once.
 */
#include "engine/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace engine {

namespace {

// Frame numbers stay well inside every integer type the frame loop may count in.
constexpr long kMaximumFrame = std::numeric_limits<int>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off words one at a time; the rest of the line stays available for "press".
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  // The word is a view into the caller's line, so it is valid only while that text lives. The
  // blank after it stays in rest_ until the next call skips it.
  std::optional<std::string_view> Word() {
    SkipBlanks();
    if (rest_.empty()) return std::nullopt;
    size_t end = 0;
    while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
    std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
  }

  // Trims both ends but keeps inner blanks, so "press  New  Game " yields "New  Game". Emptying
  // rest_ lets the later ExpectEnd pass.
  std::string_view Rest() {
    SkipBlanks();
    std::string_view rest = rest_;
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    rest_ = {};
    return rest;
  }

 private:
  void SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class LineParser {
 public:
  LineParser(std::string_view line, int number) : reader_(line), number_(number) {}

  // [[noreturn]] lets UpOrDown and Phase end in Fail without a return value.
  [[noreturn]] void Fail(const std::string& message) const { throw InputScriptError(number_, message); }

  std::string_view Expect(const char* what) {
    std::optional<std::string_view> word = reader_.Word();
    if (!word) Fail(std::string("expected ") + what + " but the line ends");
    return *word;
  }

  long Integer(const char* what, long minimum, long maximum) {
    const std::string_view word = Expect(what);
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it can't use, so the end test rejects "12x" and
    // "1.5"; a number too large for long comes back as an error. Both bounds are inclusive.
    if (error != std::errc() || end != word.data() + word.size() || value < minimum || value > maximum) {
      Fail(std::string(what) + " must be a whole number from " + std::to_string(minimum) + " to " +
           std::to_string(maximum) + ", not " + Quoted(word));
    }
    return value;
  }

  float Real(const char* what) {
    const std::string_view word = Expect(what);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan" without an error, so finiteness needs its own test.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail(std::string(what) + " must be a finite number, not " + Quoted(word));
    }
    return value;
  }

  bool UpOrDown() {
    const std::string_view word = Expect("\"down\" or \"up\"");
    if (EqualsIgnoringCase(word, "down")) return true;
    if (EqualsIgnoringCase(word, "up")) return false;
    Fail("expected \"down\" or \"up\", not " + Quoted(word));
  }

  TouchPhase Phase() {
    static constexpr std::pair<std::string_view, TouchPhase> kPhases[] = {
        {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"canceled", TouchPhase::Canceled},
    };
    const std::string_view word = Expect("a touch phase");
    for (const auto& [name, phase] : kPhases) {
      if (EqualsIgnoringCase(word, name)) return phase;
    }
    Fail("unknown touch phase " + Quoted(word) + " (phases: began, moved, stationary, ended, canceled)");
  }

  void ExpectEnd() {
    if (std::optional<std::string_view> extra = reader_.Word())
      Fail("unexpected " + Quoted(*extra) + " at the end");
  }

  // Reads the words strictly from left to right, so the first mistake in a line is the one
  // reported. Fields that the event's kind doesn't use keep their defaults.
  ScriptedEvent Event() {
    ScriptedEvent event;
    event.line = number_;
    const std::string_view first = Expect("\"frame\"");
    if (!EqualsIgnoringCase(first, "frame")) Fail("a line must start with \"frame\", not " + Quoted(first));
    event.frame = Integer("the frame number", 0, kMaximumFrame);

    const std::string_view command =
        Expect("an event (key, mouse, mouse-position, mouse-button, touch, press)");
    if (EqualsIgnoringCase(command, "key")) {
      event.kind = ScriptedEventKind::Key;
      const std::string_view name = Expect("a key name");
      const std::optional<Key> key = KeyFromName(name);
      if (!key) Fail("unknown key " + Quoted(name) + " (keys: " + std::string(AllKeyNames()) + ")");
      event.key = *key;
      event.down = UpOrDown();
    } else if (EqualsIgnoringCase(command, "mouse")) {
      event.kind = ScriptedEventKind::MouseDelta;
      event.x = Real("the horizontal mouse movement");
      event.y = Real("the vertical mouse movement");
    } else if (EqualsIgnoringCase(command, "mouse-position")) {
      event.kind = ScriptedEventKind::MousePosition;
      event.x = Real("the mouse x position");
      event.y = Real("the mouse y position");
    } else if (EqualsIgnoringCase(command, "mouse-button")) {
      event.kind = ScriptedEventKind::MouseButton;
      const std::string_view name = Expect("a mouse button");
      const std::optional<MouseButton> button = MouseButtonFromName(name);
      if (!button) Fail("unknown mouse button " + Quoted(name) + " (buttons: left, right, middle)");
      event.button = *button;
      event.down = UpOrDown();
    } else if (EqualsIgnoringCase(command, "touch")) {
      event.kind = ScriptedEventKind::Touch;
      // The upper limit makes the narrowing from long to int lossless.
      event.fingerId = static_cast<int>(Integer("the finger id", 0, std::numeric_limits<int>::max()));
      event.phase = Phase();
      event.x = Real("the touch x position");
      event.y = Real("the touch y position");
    } else if (EqualsIgnoringCase(command, "press")) {
      event.kind = ScriptedEventKind::GuiPress;
      // Copies the text, since the event outlives the script the reader looks into.
      event.text = std::string(reader_.Rest());
      if (event.text.empty()) Fail("\"press\" needs the text of a button");
    } else {
      Fail("unknown event " + Quoted(command) +
           " (events: key, mouse, mouse-position, mouse-button, touch, press)");
    }
    // Shared by every kind: "frame 10 key W down now" fails here on "now".
    ExpectEnd();
    return event;
  }

 private:
  LineReader reader_;
  int number_;
};

}  // namespace

// A line of 0 gives a prefix without a number, which Load uses for file errors.
InputScriptError::InputScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "input script line " + std::to_string(line) + ": " + message
                                  : "input script: " + message),
      line_(line) {}

ScriptedInput ScriptedInput::Parse(std::string_view text) {
  ScriptedInput script;
  int number = 0;
  // The second condition runs the loop once for empty text, which yields an empty script. A final
  // newline adds no extra line, because text is empty after it.
  while (!text.empty() || number == 0) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Advances before the continue below; otherwise a comment line would loop forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Accepts Windows line endings; a '\r' left in place would stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    // Skipped lines have already been counted, so the numbers in errors match the file.
    if (start == line.size() || line[start] == '#') continue;
    script.events_.push_back(LineParser(line, number).Event());
  }
  // ApplyUpTo stops at the first later frame and LastFrame reads the final element, so both need
  // this order. The sort must be stable, or a key's down and up in one frame could swap.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

ScriptedInput ScriptedInput::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError(0, "cannot read " + file.string());
  std::ostringstream contents;
  // An empty file makes this insertion set the fail bit on contents, not on in, so it still loads
  // as an empty script.
  contents << in.rdbuf();
  if (in.bad()) throw InputScriptError(0, "cannot read " + file.string());
  return Parse(contents.str());
}

// With events at frames 10, 40 and 50, a first call with 45 feeds two and leaves next_ at 2;
// another call with 45, or with a lower frame, feeds nothing.
void ScriptedInput::ApplyUpTo(long frame, InputState& state) {
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const ScriptedEvent& event = events_[next_++];
    switch (event.kind) {
      case ScriptedEventKind::Key:
        state.SetKey(event.key, event.down);
        break;
      case ScriptedEventKind::MouseDelta:
        state.AddMouseDelta(event.x, event.y);
        break;
      case ScriptedEventKind::MousePosition:
        state.SetMousePosition({event.x, event.y});
        break;
      case ScriptedEventKind::MouseButton:
        state.SetMouseButton(event.button, event.down);
        break;
      case ScriptedEventKind::Touch:
        state.SetTouch(event.fingerId, {event.x, event.y}, event.phase);
        break;
      case ScriptedEventKind::GuiPress:
        state.PressGuiButton(event.text);
        break;
    }
  }
}

}  // namespace engine
