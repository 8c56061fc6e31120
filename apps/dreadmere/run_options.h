#pragma once

// What the command line asks of one run of the game.

#include <string>
#include <vector>

namespace Dreadmere {

struct RunOptions {
  bool headless = false;
  std::string screenshot;
  int frames = 0;  // 0: until the window closes (headless: until the script and presses are done)
  std::string script;
  std::vector<std::string> presses;  // --press, in order
  bool fullscreen = false;
  int width = 1024;
  int height = 768;
  std::string preferences;
  int scene = 0;
  std::string guiDump;
  bool sound = true;
  bool fps = false;
};

}  // namespace Dreadmere
