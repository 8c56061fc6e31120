#include "scenes/look_settings.h"

#include "ui/game_options.h"

namespace Dreadmere {

LookSettings LookSettings::Read(const engine::PreferenceStore& store) {
  LookSettings settings;
  GameOptions::ReadLook(store, settings.sensitivity, settings.invert);
  return settings;
}

void LookSettings::ApplyTo(engine::FirstPersonController& controller) const {
  // A sensitivity of 2.5 gives 0.5 degrees per pixel.
  controller.lookSensitivity = kStandardDegreesPerPixel * sensitivity;
  controller.invertLook = invert;
}

}  // namespace Dreadmere
