#include "apps/korvane/template_origin.h"

#include "engine/object_template.h"
#include "engine/resources.h"

namespace korvane_tool {

void MarkRegisteredTemplates() {
  engine::Resources::ForEach<engine::ObjectTemplate>(
      [](const std::string& path, const std::shared_ptr<engine::ObjectTemplate>& objectTemplate) {
        if (!objectTemplate || objectTemplate->root().GetComponent<TemplateOrigin>()) return;
        objectTemplate->root().AddComponent<TemplateOrigin>().path = path;
      });
}

}  // namespace korvane_tool
