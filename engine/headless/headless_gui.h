#pragma once

// Headless GUI backend: records every command of every pass and answers button presses from a
// script, so tests can press "Start" and read what the next pass drew.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui.h"

namespace engine {

class HeadlessGui : public GuiBackend {
 public:
  // Presses the first button with this text drawn in the next pass.
  void PressButton(std::string_view text) { pressTexts_.emplace_back(text); }
  // Clicks a point of the 1024 x 768 reference space on what the last pass drew: the topmost
  // button there (lowest depth, then the last drawn) is pressed in the next pass. Returns false,
  // pressing nothing, when no button of the last pass covers the point.
  bool PressAt(float x, float y);

  // Commands of the last finished pass, in call order.
  const std::vector<GuiCommand>& lastPass() const { return lastPass_; }
  int passCount() const { return passCount_; }
  // The first command of the last pass with this text, or nullptr.
  const GuiCommand* FindInLastPass(std::string_view text) const;
  bool LastPassHasText(std::string_view text) const { return FindInLastPass(text) != nullptr; }
  // Text presses that found no button in the last pass.
  const std::vector<std::string>& unmatchedPresses() const { return unmatched_; }

  void BeginPass(int screenWidth, int screenHeight) override;
  bool Submit(const GuiCommand& command) override;
  void EndPass() override;

 private:
  // Reference-space rectangle of a command (its rect mapped by its matrix, then by the reference scale's
  // inverse).
  Rect ReferenceRect(const GuiCommand& c) const;

  std::vector<std::string> pressTexts_, activeTexts_;
  std::vector<GuiCommand> current_, lastPass_;
  std::vector<std::string> unmatched_;
  int passCount_ = 0;
  int screenWidth_ = 1024, screenHeight_ = 768;
};

}  // namespace engine
