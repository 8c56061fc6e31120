#include "apps/korvane/template_list_hint.h"

#include <cctype>

#include "apps/korvane/settings_schema.h"

namespace korvane_tool {
namespace {

struct SectionShapeLists {
  std::string_view cellType;
  std::string_view plain;
  // North, East, South, West: the oriented renderer's list per direction (None reads as North).
  std::string_view oriented[4];
};

const SectionShapeLists kSectionShapes[] = {
    {"CorridorFloorU",
     "sectionUVariations",
     {"sectionUVariations_N", "sectionUVariations_E", "sectionUVariations_S", "sectionUVariations_W"}},
    {"CorridorFloorI",
     "sectionIVariations",
     {"sectionIVariations_NS", "sectionIVariations_WE", "sectionIVariations_NS", "sectionIVariations_WE"}},
    {"CorridorFloorL",
     "sectionLVariations",
     {"sectionLVariations_NE", "sectionLVariations_SE", "sectionLVariations_SW", "sectionLVariations_NW"}},
    {"CorridorFloorT",
     "sectionTVariations",
     {"sectionTVariations_XN", "sectionTVariations_XE", "sectionTVariations_XS", "sectionTVariations_XW"}},
    {"CorridorFloorX",
     "sectionXVariations",
     {"sectionXVariations", "sectionXVariations", "sectionXVariations", "sectionXVariations"}},
};

int DirectionIndex(std::string_view orientation) {
  if (orientation == "None" || orientation == "North") return 0;
  if (orientation == "East") return 1;
  if (orientation == "South") return 2;
  if (orientation == "West") return 3;
  return -1;
}

// The text between prefix and the first of the stop characters, or empty when line does not
// start with prefix.
std::string_view After(std::string_view line, std::string_view prefix, std::string_view stops) {
  if (!line.starts_with(prefix)) return {};
  const std::string_view rest = line.substr(prefix.size());
  return rest.substr(0, rest.find_first_of(stops));
}

}  // namespace

std::string TemplateListFor(std::string_view renderer, std::string_view cellType,
                            std::string_view orientation) {
  std::string name;
  for (const SectionShapeLists& shape : kSectionShapes) {
    if (shape.cellType != cellType) continue;
    if (renderer == "TemplateSections") name = shape.plain;
    if (renderer == "TemplateOrientedSections") {
      const int direction = DirectionIndex(orientation);
      if (direction < 0) return {};
      name = shape.oriented[direction];
    }
  }
  // Every other list is named after its type: RoomFloorCorner is built from roomFloorCornerVariations.
  if (name.empty() && !cellType.empty()) {
    name = std::string(cellType) + "Variations";
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  const SettingsComponent* component = FindSettingsComponent("physicalMap", renderer);
  if (component == nullptr) return {};
  const SettingsField* field = component->Find(name);
  if (field == nullptr || field->type != FieldType::Variations) return {};
  return name;
}

std::string TemplateListAdvice(std::string_view line, std::string_view renderer) {
  std::string_view cellType = After(line, "No object template for cell type ", ";");
  if (cellType.empty()) cellType = After(line, "No sprite for cell type ", ";");
  if (cellType.empty()) cellType = After(line, "There is no object template for cell type ", ".");
  std::string_view orientation = "None";
  if (cellType.empty()) {
    // The oriented renderer names the piece as its object is named: TYPE_ORIENTATION.
    const std::string_view piece = After(line, "No object template for ", ";");
    const auto underscore = piece.rfind('_');
    if (underscore == std::string_view::npos) return {};
    cellType = piece.substr(0, underscore);
    orientation = piece.substr(underscore + 1);
  }
  const std::string list = TemplateListFor(renderer, cellType, orientation);
  if (list.empty())
    return "The " + std::string(renderer) + " renderer has no settings list for " + std::string(cellType) +
           ".";
  return "Fill physicalMap." + list + " in the settings to build them.";
}

std::string WithTemplateListAdvice(const std::string& line, std::string_view renderer) {
  const std::string advice = TemplateListAdvice(line, renderer);
  return advice.empty() ? line : line + " " + advice;
}

}  // namespace korvane_tool
