// dreadmere: the first-person maze game.

#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/version.h"

int main(int argc, char** argv) {
  CLI::App app{"dreadmere - a first-person maze game: find the key, avoid the skeletons, reach the exit"};
  app.set_version_flag("--version", std::string("dreadmere ") + KORVANE_VERSION);
  CLI11_PARSE(app, argc, argv);
  std::cout << app.help();
  return 0;
}
