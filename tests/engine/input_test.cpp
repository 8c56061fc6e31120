/*
 * Tests the per-frame input state and the text scripts that drive it. BeginFrame starts a frame by
 * clearing edges, mouse movement and GUI presses, while held keys and the pointer position carry
 * over; setters then change the state and getters read it. ScriptedInput parses lines into events,
 * and Apply or ApplyUpTo plays them through the same InputState. Apply therefore has to come after
 * BeginFrame, or the frame's events would be wiped before anyone reads them.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_keys.h"
#include "engine/input_script.h"

namespace {

using engine::InputAxis;
using engine::InputState;
using engine::Key;
using engine::MouseButton;
using engine::ScreenPoint;
using engine::ScriptedInput;
using engine::TouchPhase;

// Each axis is the sum of its directions, where W and Up count as one direction. D with Right
// gives 1, not 2, and A with D gives 1 - 1 = 0.
TEST(InputState, MovementAxesCombineWasdAndArrows) {
  struct Case {
    std::vector<Key> held;
    float horizontal;
    float vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Left}, -1, 0},
      {{Key::W}, 0, 1},
      {{Key::Up}, 0, 1},
      {{Key::S}, 0, -1},
      {{Key::Down}, 0, -1},
      {{Key::W, Key::D}, 1, 1},
      {{Key::S, Key::Left}, -1, -1},
      {{Key::A, Key::D}, 0, 0},      // opposite keys cancel
      {{Key::W, Key::Down}, 0, 0},   // also across WASD and arrows
      {{Key::D, Key::Right}, 1, 0},  // the same direction twice stays within -1..1
      {{Key::Space, Key::Shift}, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh state per case keeps the keys held by one case from leaking into the next.
    InputState state;
    state.BeginFrame();
    for (Key key : c.held) state.SetKey(key, true);
    EXPECT_EQ(state.GetAxis(InputAxis::Horizontal), c.horizontal) << c.held.size();
    EXPECT_EQ(state.GetAxis(InputAxis::Vertical), c.vertical) << c.held.size();
  }
}

// The down and up edges belong to the frame in which the key changed, while GetKey follows the
// held state across frames.
TEST(InputState, KeyEdgesLastExactlyOneFrame) {
  InputState state;
  state.BeginFrame();
  state.SetKey(Key::W, true);
  EXPECT_TRUE(state.GetKey(Key::W));
  EXPECT_TRUE(state.GetKeyDown(Key::W));
  EXPECT_FALSE(state.GetKeyUp(Key::W));

  state.BeginFrame();
  // Setting a key that is already held must not raise a second down edge, because window systems
  // resend the press while a key stays down.
  state.SetKey(Key::W, true);  // key repeat: no new press
  EXPECT_TRUE(state.GetKey(Key::W));
  EXPECT_FALSE(state.GetKeyDown(Key::W));

  state.BeginFrame();
  state.SetKey(Key::W, false);
  EXPECT_FALSE(state.GetKey(Key::W));
  EXPECT_TRUE(state.GetKeyUp(Key::W));

  // Nothing is set in this frame, so the up edge must have been cleared by BeginFrame itself.
  state.BeginFrame();
  EXPECT_FALSE(state.GetKeyUp(Key::W));
  EXPECT_FALSE(state.anyKey());
}

// The edges are stored apart from the held state. A press and release between two frames would
// otherwise vanish, since the key is already up when the game reads it.
TEST(InputState, ATapWithinOneFrameShowsBothEdges) {
  InputState state;
  state.BeginFrame();
  state.SetKey(Key::Space, true);
  state.SetKey(Key::Space, false);
  EXPECT_FALSE(state.GetKey(Key::Space));
  EXPECT_TRUE(state.GetKeyDown(Key::Space));
  EXPECT_TRUE(state.GetKeyUp(Key::Space));
  // A release without a press reports nothing.
  state.SetKey(Key::Enter, false);
  EXPECT_FALSE(state.GetKeyUp(Key::Enter));
}

TEST(InputState, KeyValuesOutsideTheEnumAreIgnored) {
  InputState state;
  // Five past the key count is out of range for any table indexed by key, so both the setter and
  // the getter have to check the value.
  const Key bogus = static_cast<Key>(engine::kKeyCount + 5);
  state.SetKey(bogus, true);
  EXPECT_FALSE(state.GetKey(bogus));
  EXPECT_FALSE(state.anyKey());
  // The negative side is covered as well: a check against the upper bound alone would let -1
  // through.
  state.SetMouseButton(static_cast<MouseButton>(-1), true);
  EXPECT_FALSE(state.GetMouseButton(static_cast<MouseButton>(-1)));
}

// Movement is summed within a frame and starts again from zero, whereas the position is a lasting
// value that BeginFrame leaves alone.
TEST(InputState, MouseDeltaAccumulatesWithinAFrameAndPositionStays) {
  InputState state;
  state.BeginFrame();
  state.SetMousePosition({100, 200});
  state.AddMouseDelta(12, -3);
  state.AddMouseDelta(1.5f, 1);
  // 12 + 1.5 = 13.5 and -3 + 1 = -2, so several motion events in one frame add up instead of
  // replacing each other.
  EXPECT_EQ(state.mouseDelta(), (ScreenPoint{13.5f, -2}));
  state.SetMouseButton(MouseButton::Left, true);
  EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Left));

  state.BeginFrame();
  EXPECT_EQ(state.mouseDelta(), (ScreenPoint{0, 0}));
  EXPECT_EQ(state.mousePosition(), (ScreenPoint{100, 200}));
  EXPECT_TRUE(state.GetMouseButton(MouseButton::Left));
  EXPECT_FALSE(state.GetMouseButtonDown(MouseButton::Left));
  state.SetMouseButton(MouseButton::Left, false);
  EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Left));
}

// Follows one finger from Began to removal. An ended touch stays listed for the rest of its frame
// so that the game can see the end, and the next BeginFrame drops it.
TEST(InputState, TouchesMoveThroughTheirPhasesAndLeaveAfterEnding) {
  InputState state;
  state.BeginFrame();
  state.SetTouch(3, {10, 10}, TouchPhase::Began);
  state.SetTouch(3, {15, 12}, TouchPhase::Moved);  // began this frame: still reads Began
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches()[0].fingerId, 3);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);
  // The delta covers the move made within the frame the touch began: 15 - 10 = 5 and 12 - 10 = 2.
  EXPECT_EQ(state.touches()[0].deltaPosition, (ScreenPoint{5, 2}));

  state.BeginFrame();
  // With no report in the new frame a touch that is still down turns Stationary, and its delta
  // goes back to zero.
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(state.touches()[0].deltaPosition, (ScreenPoint{0, 0}));
  state.SetTouch(3, {20, 12}, TouchPhase::Moved);
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
  // Ended replaces a Moved from the same frame, but a later Moved does not replace Ended.
  // Otherwise the game would miss the end of the touch.
  state.SetTouch(3, {20, 12}, TouchPhase::Ended);
  state.SetTouch(3, {21, 12}, TouchPhase::Moved);  // the end is not overwritten
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
  // The late move still updates the position to x = 21, although the phase is kept.
  EXPECT_EQ(state.touches()[0].position, (ScreenPoint{21, 12}));

  state.BeginFrame();
  EXPECT_EQ(state.touchCount(), 0);
}

// Releasing everything at once must look like ordinary releases, so that code waiting for an up
// edge still gets it. Touches are marked Canceled, not Ended, which lets the game tell an
// interruption from a lifted finger.
TEST(InputState, ReleaseAllReleasesEverythingWithEdges) {
  InputState state;
  state.BeginFrame();
  state.SetKey(Key::W, true);
  state.SetMouseButton(MouseButton::Right, true);
  state.SetTouch(0, {1, 1}, TouchPhase::Began);
  // The second frame clears the down edges, so what is checked below comes from ReleaseAll alone.
  state.BeginFrame();
  state.ReleaseAll();
  EXPECT_FALSE(state.GetKey(Key::W));
  EXPECT_TRUE(state.GetKeyUp(Key::W));
  EXPECT_TRUE(state.GetMouseButtonUp(MouseButton::Right));
  EXPECT_EQ(state.touches()[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(state.GetAxis(InputAxis::Vertical), 0);
}

// guiPresses only looks at the queue, while TakeGuiPresses empties it, so one press cannot be
// handled twice. A press that nobody takes is dropped by the next BeginFrame.
TEST(InputState, GuiPressesLastOneFrameAndAreTakenOnce) {
  InputState state;
  state.BeginFrame();
  state.PressGuiButton("Start");
  state.PressGuiButton("Main Menu");
  EXPECT_EQ(state.guiPresses(), (std::vector<std::string>{"Start", "Main Menu"}));
  EXPECT_EQ(state.TakeGuiPresses(), (std::vector<std::string>{"Start", "Main Menu"}));
  EXPECT_TRUE(state.TakeGuiPresses().empty());
  state.PressGuiButton("Continue");
  state.BeginFrame();
  EXPECT_TRUE(state.guiPresses().empty());
}

TEST(InputKeys, NamesRoundTripCaseInsensitively) {
  // Runs over every value below kKeyCount, so a key added without a usable name, or with a name
  // that reads back as another key, fails here.
  for (int i = 0; i < engine::kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key);
  }
  EXPECT_EQ(engine::KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(engine::KeyFromName("w"), Key::W);
  // The whole name has to match: "WW" is not accepted for its leading W, and an empty name gives
  // no key.
  EXPECT_FALSE(engine::KeyFromName("WW"));
  EXPECT_FALSE(engine::KeyFromName(""));
  EXPECT_EQ(engine::MouseButtonFromName("Middle"), MouseButton::Middle);
  EXPECT_FALSE(engine::MouseButtonFromName("fourth"));
}

// One script covers each event kind together with the loose formatting the parser accepts:
// comments, blank lines, a carriage return, tabs, leading blanks, upper-case words and a last line
// without a newline.
TEST(ScriptedInput, ParsesEveryEventKind) {
  const ScriptedInput script = ScriptedInput::Parse(
      "# walk forward, look, start\n"
      "\n"
      "frame 10 key W down\r\n"
      "  frame 40\tkey w up\n"
      "frame 50 mouse 12 -3.5\n"
      "frame 50 mouse-position 512 384\n"
      "frame 51 mouse-button right down\n"
      "frame 55 touch 2 began 100 200\n"
      "frame 60 press   Main Menu  \n"
      "FRAME 61 PRESS Start");
  const std::vector<engine::ScriptedEvent>& events = script.Events();
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].kind, engine::ScriptedEventKind::Key);
  EXPECT_EQ(events[0].frame, 10);
  EXPECT_EQ(events[0].line, 3);
  EXPECT_EQ(events[0].key, Key::W);
  EXPECT_TRUE(events[0].down);
  EXPECT_FALSE(events[1].down);
  EXPECT_EQ(events[2].kind, engine::ScriptedEventKind::MouseDelta);
  EXPECT_EQ(events[2].x, 12);
  EXPECT_EQ(events[2].y, -3.5f);
  EXPECT_EQ(events[3].kind, engine::ScriptedEventKind::MousePosition);
  EXPECT_EQ(events[4].kind, engine::ScriptedEventKind::MouseButton);
  EXPECT_EQ(events[4].button, MouseButton::Right);
  EXPECT_EQ(events[5].kind, engine::ScriptedEventKind::Touch);
  EXPECT_EQ(events[5].fingerId, 2);
  EXPECT_EQ(events[5].phase, TouchPhase::Began);
  EXPECT_EQ(events[5].y, 200);
  EXPECT_EQ(events[6].kind, engine::ScriptedEventKind::GuiPress);
  // The blanks around the button text are trimmed, but the one inside it is kept.
  EXPECT_EQ(events[6].text, "Main Menu");
  EXPECT_EQ(events[7].text, "Start");
  EXPECT_EQ(script.LastFrame(), 61);
}

// Texts without events are valid scripts. They count as finished from the start, and LastFrame
// gives -1 because 0 is a real frame number.
TEST(ScriptedInput, EmptyScriptHasNoEvents) {
  for (const char* text : {"", "\n\n", "# only a comment\n   \n\t\n"}) {
    const ScriptedInput script = ScriptedInput::Parse(text);
    EXPECT_TRUE(script.Events().empty());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.LastFrame(), -1);
  }
}

// Each case pairs a faulty script with the line to blame and a part of the message. Only a part is
// compared, so the wording around it can change without touching the table.
TEST(ScriptedInput, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"frame 1 key W down\nframe 2 key Q1 down", 2, "unknown key \"Q1\""},
      {"frame 1 key W sideways", 1, "expected \"down\" or \"up\", not \"sideways\""},
      {"frame 1 key W", 1, "expected \"down\" or \"up\" but the line ends"},
      {"frame 1 key W down now", 1, "unexpected \"now\" at the end"},
      {"key W down", 1, "must start with \"frame\""},
      {"frame -1 key W down", 1, "the frame number must be a whole number"},
      {"frame 10x key W down", 1, "not \"10x\""},
      {"frame 99999999999999999999 key W down", 1, "the frame number must be a whole number"},
      {"frame", 1, "expected the frame number but the line ends"},
      {"\n\nframe 3 jump", 3, "unknown event \"jump\""},
      {"frame 3 mouse 1", 1, "expected the vertical mouse movement"},
      {"frame 3 mouse 1 abc", 1, "must be a finite number, not \"abc\""},
      {"frame 3 mouse nan 1", 1, "must be a finite number, not \"nan\""},
      {"frame 3 mouse inf 1", 1, "must be a finite number"},
      {"frame 3 mouse-button fourth down", 1, "unknown mouse button \"fourth\""},
      {"frame 3 touch -2 began 1 1", 1, "the finger id must be a whole number"},
      {"frame 3 touch 0 tapped 1 1", 1, "unknown touch phase \"tapped\""},
      {"frame 3 press   ", 1, "\"press\" needs the text of a button"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ScriptedInput::Parse(c.text);
      // Reached only when Parse accepted the faulty text, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const engine::InputScriptError& error) {
      EXPECT_EQ(error.line(), c.line);
      const std::string what = error.what();
      // The line number must appear in the text too, not just in line(), since the text is what a
      // user reads.
      EXPECT_NE(what.find("line " + std::to_string(c.line) + ":"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

// The script is out of frame order on purpose. Events have to be sorted by frame while those of
// the same frame keep their written order: if frame 2 ran down before up, W would end released and
// the axis would fall to 0.
TEST(ScriptedInput, ReplaysEventsOnTheirFramesInScriptOrder) {
  ScriptedInput script = ScriptedInput::Parse(
      "frame 2 key W up\n"
      "frame 0 key W down\n"
      "frame 1 mouse 12 -3\n"
      "frame 1 mouse 1 1\n"
      "frame 2 key W down\n"  // same frame as the release above: both edges, held again
      "frame 3 press Start\n");
  InputState state;
  std::vector<float> vertical;
  std::vector<ScreenPoint> deltas;
  std::vector<std::vector<std::string>> presses;
  for (int frame = 0; frame < 5; ++frame) {
    state.BeginFrame();
    // Each Apply call moves the script on by one frame, counting from 0, so it is called once per
    // BeginFrame.
    script.Apply(state);
    vertical.push_back(state.GetAxis(InputAxis::Vertical));
    deltas.push_back(state.mouseDelta());
    presses.push_back(state.TakeGuiPresses());
    if (frame == 2) {
      EXPECT_TRUE(state.GetKeyUp(Key::W));
      EXPECT_TRUE(state.GetKeyDown(Key::W));
    }
  }
  EXPECT_EQ(vertical, (std::vector<float>{1, 1, 1, 1, 1}));
  // The two moves of frame 1 add up: 12 + 1 = 13 and -3 + 1 = -2.
  EXPECT_EQ(deltas[1], (ScreenPoint{13, -2}));
  EXPECT_EQ(deltas[2], (ScreenPoint{0, 0}));
  EXPECT_EQ(presses[3], (std::vector<std::string>{"Start"}));
  EXPECT_TRUE(presses[4].empty());
  EXPECT_TRUE(script.Finished());
}

// ApplyUpTo plays everything due up to the given frame, so a caller that jumps straight to frame
// 10 still gets the events of frames 3 and 7.
TEST(ScriptedInput, SkippedFrameNumbersLoseNoEvents) {
  ScriptedInput script = ScriptedInput::Parse("frame 3 key Escape down\nframe 7 press Resume\n");
  InputState state;
  state.BeginFrame();
  script.ApplyUpTo(10, state);
  EXPECT_TRUE(state.GetKey(Key::Escape));
  EXPECT_EQ(state.guiPresses(), (std::vector<std::string>{"Resume"}));
  EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInput, LoadReadsAFileAndReportsAMissingOne) {
  // The process id in the name keeps test processes that run at the same time from using each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("input_test_script-" + std::to_string(::getpid()) + ".txt");
  {
    // The inner scope closes the stream, which flushes the line to disk before Load opens the
    // file.
    std::ofstream out(file);
    out << "frame 1 key Space down\n";
  }
  EXPECT_EQ(ScriptedInput::Load(file).Events().size(), 1u);
  std::filesystem::remove(file);
  try {
    ScriptedInput::Load(file);
    ADD_FAILURE() << "no error";
  } catch (const engine::InputScriptError& error) {
    EXPECT_EQ(error.line(), 0);
    EXPECT_NE(std::string(error.what()).find("cannot read"), std::string::npos);
  }
}

}  // namespace
