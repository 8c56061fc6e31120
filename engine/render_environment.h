#pragma once

// How a scene wants to be lit and fogged when it is seen through a first-person view: the colour
// and reach of the light the viewer carries, the light everywhere, and the distance fog with its
// colour (which is also the colour behind everything). A scene puts one on any object; a renderer
// takes the first active one and keeps its own defaults without one. Headless runs keep it as data.

#include "engine/component.h"
#include "engine/image.h"

namespace engine {

class RenderEnvironment : public ComponentOf<RenderEnvironment> {
 public:
  Color32 lightColor{255, 240, 220, 255};  // of the carried light
  float lightRange = 14.0f;                // world units at which the carried light has faded out
  float ambient = 0.22f;                   // share of the light that reaches everything, 0 to 1
  float fogStart = 5.0f;                   // world units from the eye
  float fogEnd = 22.0f;
  Color32 fogColor{10, 9, 14, 255};

  // How bright a lit surface facing the viewer is at arm's length, 0 to 1: the light's colour
  // averaged over its channels. With ambient it orders environments from bright to dark.
  float LightBrightness() const {
    return (static_cast<float>(lightColor.r) + lightColor.g + lightColor.b) / (3.0f * 255.0f);
  }
};

}  // namespace engine
