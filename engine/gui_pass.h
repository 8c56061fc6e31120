#pragma once

// Connects the frame loop to the GUI backend: the frame loop opens one GUI pass per frame,
// calls every component's GUI hook inside it, and closes it. The GUI system implements this.

namespace engine {

class GuiPassHost {
 public:
  virtual ~GuiPassHost() = default;
  // screenWidth and screenHeight are the current screen size in pixels.
  virtual void BeginPass(int screenWidth, int screenHeight) = 0;
  virtual void EndPass() = 0;
};

}  // namespace engine
