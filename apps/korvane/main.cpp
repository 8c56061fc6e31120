// korvane: the command-line front of the dungeon generator.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/serve_command.h"
#include "apps/korvane/tool_limits.h"
#include "apps/version.h"

namespace {

std::string LimitsText() {
  return "Limits: MapWidth and MapHeight 1 to " + std::to_string(korvane_tool::kMaxMapSide) +
         " floor positions, numberOfStoreys 0 to " + std::to_string(korvane_tool::kMaxStoreys) +
         ", and at most " + std::to_string(korvane_tool::kMaxTotalFloorPositions) +
         " floor positions in all storeys together (MapWidth x MapHeight x numberOfStoreys); BSP nSplits at "
         "most " +
         std::to_string(korvane_tool::kMaxBspSplits) +
         " (the BSP tree has 2^nSplits nodes).\n"
         "Exit status: 0 success, 1 an output could not be written, 2 the settings file was refused "
         "(the message names the file and the key; nothing is written), 3 the generation failed "
         "(the message says why; nothing is written). The same for export.";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "korvane - procedural dungeon generator: builds reproducible dungeons from settings and a seed"};
  app.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
  app.require_subcommand(0, 1);
  app.footer(LimitsText());

  korvane_tool::GenerateOptions options;
  std::string settingsFile;
  std::string out;
  std::string png;
  std::string dump;
  CLI::App* generate = app.add_subcommand(
      "generate",
      "Generate the dungeon of a settings file (JSON). Without an output option, prints one summary line "
      "per storey: size, floors, rooms, start, end, seed.");
  generate->add_option("SETTINGS", settingsFile, "the settings file (JSON)")->required();
  CLI::Option* dumpOption =
      generate
          ->add_option(
              "--dump", dump,
              "write the JSON dump of a stage: virtual (the storeys as generated) or interpreted "
              "(the storeys as the interpreter rewrote them) or built (those storeys with every built "
              "object and the markers); interpreted and built run the interpreter and physical map of "
              "the settings file, any kind of each")
          ->check(CLI::IsMember({"virtual", "interpreted", "built"}));
  CLI::Option* asciiOption = generate->add_flag(
      "--ascii", options.ascii, "write the text picture of every storey (one line per column)");
  dumpOption->excludes(asciiOption);
  generate->add_option("--out", out, "write the dump, text or summary to FILE instead of standard output");
  generate->add_option(
      "--png", png,
      "write a top-down picture of every storey, side by side, to FILE (PNG); with --dump interpreted or "
      "built the storeys' pieces, one colour per piece kind; with --dump built of a flat map (Sprites2D, "
      "Sprites3D, Templates2D) every built tile with its own sprite or texture, one panel per zone");
  generate->footer(LimitsText());

  korvane_tool::ExportOptions exportOptions;
  std::string exportSettings;
  std::string gltf;
  CLI::App* exportCommand = app.add_subcommand(
      "export",
      "Generate the dungeon of a settings file like generate --dump built and write the built scene (the "
      "\"Map\" object with every piece: mesh, transform, colour or texture; one node per object) as binary "
      "glTF.");
  exportCommand->add_option("SETTINGS", exportSettings, "the settings file (JSON)")->required();
  exportCommand->add_option("--gltf", gltf, "the binary glTF file to write (.glb)")->required();
  exportCommand->footer(LimitsText());

  korvane_tool::ServeOptions serveOptions;
  CLI::App* serveCommand = korvane_tool::AddServeCommand(app, serveOptions);

  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
    return 0;
  }
  if (serveCommand->parsed()) return korvane_tool::RunServeCommand(serveOptions, std::cout, std::cerr);
  if (exportCommand->parsed()) {
    exportOptions.settingsFile = exportSettings;
    exportOptions.gltf = gltf;
    return korvane_tool::RunExportCommand(exportOptions, std::cerr);
  }
  options.settingsFile = settingsFile;
  if (!dump.empty()) options.dump = dump;
  if (!out.empty()) options.out = out;
  if (!png.empty()) options.png = png;
  return korvane_tool::RunGenerateCommand(options, std::cout, std::cerr);
}
