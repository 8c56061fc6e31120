/*
 * Reads the mouse settings from the preference store, each key checked on its own so that one bad
 * value does not cost the other, and hands the result to the first-person controller. A missing
 * key keeps its default without a warning.
 */
#include "scenes/look_settings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace Dreadmere {

LookSettings LookSettings::Read(const engine::PreferenceStore& store) {
  LookSettings settings;
  if (store.HasKey(kSensitivityKey)) {
    const std::string text = store.GetString(kSensitivityKey);
    float value = 0;
    // The whole text must be used up, so "1.5x" is refused, and from_chars accepts neither a
    // leading space nor a plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
        value >= kMinSensitivity && value <= kMaxSensitivity)
      settings.sensitivity = value;
    else
      engine::Log::Warning(std::string("Preference \"") + kSensitivityKey + "\" = \"" + text +
                           "\" is not a number from 0.05 to 10; the mouse keeps sensitivity 1");
  }
  if (store.HasKey(kInvertKey)) {
    const std::string text = store.GetString(kInvertKey);
    if (text == "1" || text == "true")
      settings.invert = true;
    else if (text != "0" && text != "false")
      engine::Log::Warning(std::string("Preference \"") + kInvertKey + "\" = \"" + text +
                           "\" is not 0, 1, true or false; the mouse is not inverted");
  }
  return settings;
}

void LookSettings::ApplyTo(engine::FirstPersonController& controller) const {
  // A sensitivity of 2.5 gives 0.5 degrees per pixel.
  controller.lookSensitivity = kStandardDegreesPerPixel * sensitivity;
  controller.invertLook = invert;
}

}  // namespace Dreadmere
