#pragma once

// Which registered object template a built object was instantiated from. Instantiating copies
// the components of a template's root, so a marker put on every registered template's root
// travels into each instance and tells the built dump the resource path that the weighted pick
// chose. The marker has no behaviour.

#include <memory>
#include <string>

#include "engine/component.h"

namespace korvane_tool {

class TemplateOrigin : public engine::ComponentOf<TemplateOrigin> {
 public:
  std::string path;
};

// Puts a TemplateOrigin with its path on the root of every object template registered in
// engine::Resources that has none yet.
void MarkRegisteredTemplates();

}  // namespace korvane_tool
