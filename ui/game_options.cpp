#include "ui/game_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/display_settings.h"
#include "engine/log.h"

namespace Dreadmere {

namespace {

void Warn(const char* key, const std::string& text, const std::string& expected, const std::string& kept) {
  engine::Log::Warning(std::string("Preference \"") + key + "\" = \"" + text + "\" is not " + expected +
                       "; " + kept);
}

// A number from lo to hi, or the value unchanged with a warning.
void ReadNumber(const engine::PreferenceStore& store, const char* key, float lo, float hi, float& value,
                const std::string& kept) {
  if (!store.HasKey(key)) return;
  const std::string text = store.GetString(key);
  float parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error == std::errc{} && end == text.data() + text.size() && std::isfinite(parsed) && parsed >= lo &&
      parsed <= hi)
    value = parsed;
  else
    Warn(key, text, "a number from " + GameOptions::NumberText(lo) + " to " + GameOptions::NumberText(hi),
         kept);
}

void ReadFlag(const engine::PreferenceStore& store, const char* key, bool& value, const std::string& kept) {
  if (!store.HasKey(key)) return;
  const std::string text = store.GetString(key);
  if (text == "1" || text == "true")
    value = true;
  else if (text == "0" || text == "false")
    value = false;
  else
    Warn(key, text, "0, 1, true or false", kept);
}

}  // namespace

std::string GameOptions::NumberText(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string GameOptions::SizeText(WindowSize size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void GameOptions::ReadLook(const engine::PreferenceStore& store, float& sensitivity, bool& invert) {
  ReadNumber(store, kSensitivityKey, kMinSensitivity, kMaxSensitivity, sensitivity,
             "the mouse keeps sensitivity " + NumberText(sensitivity));
  ReadFlag(store, kInvertKey, invert, invert ? "the mouse stays inverted" : "the mouse is not inverted");
}

GameOptions GameOptions::Read(const engine::PreferenceStore& store) {
  GameOptions o;
  ReadNumber(store, kMusicVolumeKey, 0, 1, o.musicVolume, "the music plays at full volume");
  ReadNumber(store, kEffectsVolumeKey, 0, 1, o.effectsVolume, "the effects play at full volume");
  ReadLook(store, o.sensitivity, o.invert);
  ReadNumber(store, kBrightnessKey, kMinBrightness, kMaxBrightness, o.brightness, "the brightness stays 1");
  ReadFlag(store, kFullscreenKey, o.fullscreen, "the game starts in a window");
  if (store.HasKey(kWindowSizeKey)) {
    const std::string text = store.GetString(kWindowSizeKey);
    const auto found = std::find_if(kWindowSizes.begin(), kWindowSizes.end(),
                                    [&](WindowSize s) { return SizeText(s) == text; });
    if (found != kWindowSizes.end())
      o.window = *found;
    else
      Warn(kWindowSizeKey, text, "one of the window sizes 1024x768 ... 3840x1080", "the window is 1024x768");
  }
  return o;
}

void GameOptions::Write(engine::PreferenceStore& store) const {
  store.SetString(kMusicVolumeKey, NumberText(musicVolume));
  store.SetString(kEffectsVolumeKey, NumberText(effectsVolume));
  store.SetString(kSensitivityKey, NumberText(sensitivity));
  store.SetString(kInvertKey, invert ? "1" : "0");
  store.SetString(kBrightnessKey, NumberText(brightness));
  store.SetString(kFullscreenKey, fullscreen ? "1" : "0");
  store.SetString(kWindowSizeKey, SizeText(window));
}

void GameOptions::Apply() const {
  engine::AudioListener::SetGroupVolume(engine::AudioGroup::Music, musicVolume);
  engine::AudioListener::SetGroupVolume(engine::AudioGroup::Effects, effectsVolume);
  engine::DisplaySettings& display = engine::DisplaySettings::Current();
  display.gamma = brightness;
  display.fullscreen = fullscreen;
  display.width = window.width;
  display.height = window.height;
}

GameOptions& GameOptions::Current() {
  static GameOptions options;
  return options;
}

}  // namespace Dreadmere
