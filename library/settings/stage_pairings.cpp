#include "library/settings/stage_pairings.h"

namespace korvane_tool {
namespace {

constexpr std::string_view kNoSectionForWalls =
    "only the directional corridor floors (with useDirectionalFloors) and rock (with drawRocks): walls, "
    "columns, plain floors, room floors, doors, ceilings and ladders have no default section";

const std::vector<StagePairing> kPairings = {
    {"Standard", "Meshes3D", PairingFit::Fits,
     "every piece: floors, walls, columns, doors, rock, ceilings and ladders"},
    {"Standard", "Sprites2D", PairingFit::Fits,
     "a sprite tile per piece; ceilings and ladders have no sprite and are tiles without a picture"},
    {"Standard", "Sprites3D", PairingFit::Fits,
     "a textured tile per piece; ceilings and ladders have no texture and are tiles without a picture"},
    {"Standard", "Templates2D", PairingFit::Nothing,
     "nothing: the 2D templates are filled in only for the TileMap interpreter, so only pieces whose lists "
     "the settings name are built"},
    {"Standard", "TemplateSections", PairingFit::Partly, kNoSectionForWalls},
    {"Standard", "TemplateOrientedSections", PairingFit::Partly, kNoSectionForWalls},
    {"TileMap", "Meshes3D", PairingFit::Fits, "every piece, from the tile set of the mesh blocks"},
    {"TileMap", "Sprites2D", PairingFit::Fits,
     "a sprite tile per piece; ceilings and ladders have no sprite and are tiles without a picture"},
    {"TileMap", "Sprites3D", PairingFit::Fits,
     "a textured tile per piece; ceilings and ladders have no texture and are tiles without a picture"},
    {"TileMap", "Templates2D", PairingFit::Fits,
     "a 2D template per piece; ceilings and ladders have no template and are not built"},
    {"TileMap", "TemplateSections", PairingFit::Partly, kNoSectionForWalls},
    {"TileMap", "TemplateOrientedSections", PairingFit::Partly, kNoSectionForWalls},
    {"Section", "Meshes3D", PairingFit::Nothing,
     "nothing: the mesh blocks' defaults are not filled in for the Section interpreter's corridor and room "
     "floor shapes, so only pieces whose lists the settings name are built"},
    {"Section", "Sprites2D", PairingFit::Fits,
     "a sprite tile per floor, door and rock; ceilings and ladders have no sprite and are tiles without a "
     "picture"},
    {"Section", "Sprites3D", PairingFit::Fits,
     "a textured tile per floor, door and rock; ceilings and ladders have no texture and are tiles without "
     "a picture"},
    {"Section", "Templates2D", PairingFit::Nothing,
     "nothing: the 2D templates are filled in only for the TileMap interpreter, so only pieces whose lists "
     "the settings name are built"},
    {"Section", "TemplateSections", PairingFit::Fits,
     "a section per corridor floor (U, I, L, T, X) and rock; room floors (RoomFloorInside, RoomFloorBorder, "
     "RoomFloorCorner), doors, ceilings and ladders only from lists the settings name"},
    {"Section", "TemplateOrientedSections", PairingFit::Fits,
     "a section per corridor floor shape and orientation, and rock; room floors, doors, ceilings and "
     "ladders only from lists the settings name"},
};

std::string Listed(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text.empty() ? "none" : text;
}

std::string_view FitText(PairingFit fit) {
  switch (fit) {
    case PairingFit::Fits:
      return "fits";
    case PairingFit::Partly:
      return "partly";
    case PairingFit::Nothing:
      return "builds nothing";
  }
  return "";
}

}  // namespace

const std::vector<StagePairing>& StagePairings() { return kPairings; }

const StagePairing* FindStagePairing(std::string_view interpreter, std::string_view renderer) {
  for (const StagePairing& p : kPairings)
    if (p.interpreter == interpreter && p.renderer == renderer) return &p;
  return nullptr;
}

std::string RenderersFitting(std::string_view interpreter) {
  std::vector<std::string_view> names;
  for (const StagePairing& p : kPairings)
    if (p.interpreter == interpreter && p.fit == PairingFit::Fits) names.push_back(p.renderer);
  return Listed(names);
}

std::string InterpretersFitting(std::string_view renderer) {
  std::vector<std::string_view> names;
  for (const StagePairing& p : kPairings)
    if (p.renderer == renderer && p.fit == PairingFit::Fits) names.push_back(p.interpreter);
  return Listed(names);
}

std::string MisfitWarning(const StagePairing& p) {
  return "The " + std::string(p.interpreter) + " interpreter and the " + std::string(p.renderer) +
         " renderer do not fit; they build " + std::string(p.builds) + ". " + std::string(p.renderer) +
         " fits " + InterpretersFitting(p.renderer) + "; " + std::string(p.interpreter) + " fits " +
         RenderersFitting(p.interpreter) + " (docs/settings-reference.md, \"Interpreters and renderers\").";
}

std::string StagePairingsMarkdown() {
  std::string text =
      "\n## Interpreters and renderers\n\n"
      "Any interpreter can be combined with any renderer, but a renderer fills in its default templates "
      "only for the pieces of some interpreters. A pair that does not fit gets a warning in the run's log "
      "that names both kinds, says what they build and which kinds fit. A piece type without a template "
      "gets a warning, and the tool adds the settings list to fill. A build that places no piece at all "
      "although the interpreter handed it pieces is never written as glTF (`korvane export` exits 3 and "
      "writes nothing), nor as a built dump when the kinds do not fit (exit 3); the built dump of a pair "
      "that fits is written all the same, since the map itself left nothing to build (a 1 x 1 map of room "
      "floors, which the section renderers have no default for), with a warning. These messages are shown "
      "even with `--quiet`. The library reports the same on the dungeon that `Interpret` and `Build` return "
      "(`Dungeon::GetBuildReport`).\n\n"
      "| Interpreter | Renderer | Fit | Builds with the defaults |\n|---|---|---|---|\n";
  for (const StagePairing& p : kPairings) {
    text += "| `" + std::string(p.interpreter) + "` | `" + std::string(p.renderer) + "` | " +
            std::string(FitText(p.fit)) + " | " + std::string(p.builds) + " |\n";
  }
  return text;
}

}  // namespace korvane_tool
