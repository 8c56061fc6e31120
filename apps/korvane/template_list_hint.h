#pragma once

// Which settings list to fill when a renderer found no template (or sprite) for a type of piece.
// The renderers log the type as they meet it ("No object template for cell type RoomFloorCorner;
// ..."); the run's report adds the list of the renderer's settings that the type is built from,
// or says that the renderer has none for it. The lines in the run's log stay as the renderer
// wrote them.

#include <string>
#include <string_view>

namespace korvane_tool {

// The renderer kind's settings list for pieces of cellType facing orientation (enumerator names,
// as the dumps write them): "roomFloorCornerVariations", "sectionLVariations_NE"; empty when the
// kind has no list for them.
std::string TemplateListFor(std::string_view renderer, std::string_view cellType,
                            std::string_view orientation);

// For a renderer's line about a piece type without a template: the advice to add to it,
// "Fill physicalMap.roomFloorCornerVariations in the settings to build them.", or that the
// renderer has no list for the type; empty for any other line.
std::string TemplateListAdvice(std::string_view line, std::string_view renderer);

// The line with its advice appended, or unchanged.
std::string WithTemplateListAdvice(const std::string& line, std::string_view renderer);

}  // namespace korvane_tool
