/*
 * Marks the root of each registered object template with its resource path.
 */
#include "apps/korvane/template_origin.h"

#include "engine/object_template.h"
#include "engine/resources.h"

namespace korvane_tool {

void MarkRegisteredTemplates() {
  for (const std::string& path : engine::Resources::PathsUnder("")) {
    auto objectTemplate = engine::Resources::Load<engine::ObjectTemplate>(path);
    // Passes over paths that load no template, and marked roots, so a repeated call adds no second
    // marker.
    if (!objectTemplate || objectTemplate->root().GetComponent<TemplateOrigin>()) continue;
    objectTemplate->root().AddComponent<TemplateOrigin>().path = path;
  }
}

}  // namespace korvane_tool
