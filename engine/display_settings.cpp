#include "engine/display_settings.h"

namespace engine {

DisplaySettings& DisplaySettings::Current() {
  static DisplaySettings settings;
  return settings;
}

}  // namespace engine
