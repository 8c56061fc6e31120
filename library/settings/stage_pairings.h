#pragma once

// Which interpreter's pieces each renderer builds. Every interpreter kind can be combined with
// every renderer kind, but a renderer fills its default templates for the pieces of certain
// interpreters only: the 2D template renderer for the tile-map interpreter's, the section
// renderers for directional corridor floors, the mesh-block renderer never for the section
// interpreter's floor shapes. This table says, for all eighteen pairs, whether they fit, build
// part of the map or build nothing with the defaults, and what they build; the settings reference
// prints it and a pair that does not fit gets its line as a warning.

#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

enum class PairingFit {
  // The defaults build the pieces the interpreter makes (a renderer without a list for a piece
  // type says so per type).
  Fits,
  // The defaults build some kinds of piece and leave the rest unbuilt.
  Partly,
  // The defaults build none of the interpreter's pieces: only lists the settings name build.
  Nothing,
};

struct StagePairing {
  std::string_view interpreter;
  std::string_view renderer;
  PairingFit fit;
  // What the pair builds with the renderer's defaults.
  std::string_view builds;
};

// The eighteen pairs, interpreters in the order Standard, TileMap, Section, renderers in table order.
const std::vector<StagePairing>& StagePairings();
// nullptr for a kind the table does not hold.
const StagePairing* FindStagePairing(std::string_view interpreter, std::string_view renderer);

// The kinds of the other stage that fit one: the renderers for an interpreter, or the interpreters for a
// renderer, as "A, B and C".
std::string RenderersFitting(std::string_view interpreter);
std::string InterpretersFitting(std::string_view renderer);

// The warning for a pair that does not fit (Partly or Nothing): both kinds, what they build, what fits.
std::string MisfitWarning(const StagePairing& pairing);

// The table as Markdown, for the settings reference.
std::string StagePairingsMarkdown();

}  // namespace korvane_tool
