#include "ui/options_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/character_controller_first_person.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/preferences_current.h"
#include "ui/game_options.h"

namespace Dreadmere {

namespace {

enum Row { MusicVolume, EffectsVolume, Sensitivity, Invert, Brightness, Fullscreen, Size };

constexpr float kStandardDegreesPerPixel = 0.2f;  // as a level's player looks at sensitivity 1

// Values kept to two decimals, so steps land on round texts.
float Rounded(float v) { return std::round(v * 100.0f) / 100.0f; }

std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

}  // namespace

std::string OptionsScreen::LowerText(int row) { return "-##" + RowName(row); }
std::string OptionsScreen::RaiseText(int row) { return "+##" + RowName(row); }

void OptionsScreen::Open() {
  open_ = true;
  selected_ = 0;
}

std::string OptionsScreen::RowName(int row) {
  switch (row) {
    case MusicVolume:
      return "Music volume";
    case EffectsVolume:
      return "Effects volume";
    case Sensitivity:
      return "Mouse sensitivity";
    case Invert:
      return "Invert mouse";
    case Brightness:
      return "Brightness";
    case Fullscreen:
      return "Fullscreen";
    case Size:
      return "Window size";
  }
  return {};
}

std::string OptionsScreen::ValueText(int row) {
  const GameOptions& o = GameOptions::Current();
  switch (row) {
    case MusicVolume:
      return Percent(o.musicVolume);
    case EffectsVolume:
      return Percent(o.effectsVolume);
    case Sensitivity:
      return GameOptions::NumberText(o.sensitivity);
    case Invert:
      return o.invert ? "On" : "Off";
    case Brightness:
      return GameOptions::NumberText(o.brightness);
    case Fullscreen:
      return o.fullscreen ? "On" : "Off";
    case Size:
      return GameOptions::SizeText(o.window);
  }
  return {};
}

void OptionsScreen::Step(int row, int direction) {
  GameOptions& o = GameOptions::Current();
  const float d = direction < 0 ? -1.0f : 1.0f;
  switch (row) {
    case MusicVolume:
      o.musicVolume = std::clamp(Rounded(o.musicVolume + 0.1f * d), 0.0f, 1.0f);
      break;
    case EffectsVolume:
      o.effectsVolume = std::clamp(Rounded(o.effectsVolume + 0.1f * d), 0.0f, 1.0f);
      break;
    case Sensitivity:
      // Steps of a quarter below 2, of a half above: fine where it matters.
      o.sensitivity = std::clamp(Rounded(o.sensitivity + (o.sensitivity + d * 0.01f > 2 ? 0.5f : 0.25f) * d),
                                 0.25f, GameOptions::kMaxSensitivity);
      break;
    case Invert:
      o.invert = !o.invert;
      break;
    case Brightness:
      o.brightness = std::clamp(Rounded(o.brightness + 0.1f * d), GameOptions::kMinBrightness,
                                GameOptions::kMaxBrightness);
      break;
    case Fullscreen:
      o.fullscreen = !o.fullscreen;
      break;
    case Size: {
      const auto& sizes = GameOptions::kWindowSizes;
      const auto at = std::find(sizes.begin(), sizes.end(), o.window);
      const int index = at == sizes.end() ? 0 : static_cast<int>(at - sizes.begin());
      o.window = sizes[static_cast<std::size_t>(
          std::clamp(index + (direction < 0 ? -1 : 1), 0, static_cast<int>(sizes.size()) - 1))];
      break;
    }
  }
}

void OptionsScreen::Changed(engine::Scene* scene) {
  const GameOptions& o = GameOptions::Current();
  o.Apply();
  o.Write(engine::CurrentPreferences());
  if (!scene) return;
  for (engine::GameObject* object : scene->AllObjects())
    if (auto* look = object->GetComponent<engine::FirstPersonController>()) {
      look->lookSensitivity = kStandardDegreesPerPixel * o.sensitivity;
      look->invertLook = o.invert;
    }
}

void OptionsScreen::Draw(engine::Gui& gui, engine::Scene* scene) {
  if (!open_) return;
  const engine::GuiSkin& skin = gui.skin();
  bool changed = false;

  const engine::InputState& input = engine::InputState::Current();
  if (input.frameIndex() != keysFrame_) {
    keysFrame_ = input.frameIndex();
    if (input.GetKeyDown(engine::Key::Up)) selected_ = (selected_ + kRows - 1) % kRows;
    if (input.GetKeyDown(engine::Key::Down)) selected_ = (selected_ + 1) % kRows;
    for (int direction : {-1, 1})
      if (input.GetKeyDown(direction < 0 ? engine::Key::Left : engine::Key::Right)) {
        Step(selected_, direction);
        changed = true;
      }
    if (input.GetKeyDown(engine::Key::Escape)) {
      open_ = false;
      return;
    }
  }

  gui.Box({162, 245, 700, 515});
  gui.Label({330, 245, 400, 55}, kTitle, skin.Custom(2));
  for (int row = 0; row < kRows; ++row) {
    const float y = 305.0f + 56.0f * static_cast<float>(row);
    gui.Label({182, y, 500, 50}, (row == selected_ ? "> " : "") + RowName(row) + ": " + ValueText(row),
              skin.Custom(4));
    if (gui.Button({702, y, 70, 50}, LowerText(row))) {
      Step(row, -1);
      selected_ = row;
      changed = true;
    }
    if (gui.Button({777, y, 70, 50}, RaiseText(row))) {
      Step(row, 1);
      selected_ = row;
      changed = true;
    }
  }
  if (gui.Button({412, 700, 200, 52}, kBackText)) open_ = false;
  if (changed) Changed(scene);
}

}  // namespace Dreadmere
