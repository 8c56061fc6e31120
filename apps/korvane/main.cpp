// korvane: the command-line front of the dungeon generator.

#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/version.h"

int main(int argc, char** argv) {
  CLI::App app{
      "korvane - procedural dungeon generator: builds reproducible dungeons from settings and a seed"};
  app.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  return 0;
}
