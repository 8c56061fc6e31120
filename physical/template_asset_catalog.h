#pragma once

// The asset catalog over object templates: the renderers' variation lists hold templates, and a
// picked template is added here to be measured by id like any other asset. A template keeps the id
// it was first given; the id is the template's name, followed by "#2", "#3", ... when another
// template of that name came first.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_template.h"
#include "physical/asset_catalog.h"

namespace DungeonGenerator {

class TemplateAssetCatalog : public AssetCatalog {
 public:
  // The template's id, adding it when it is new; an empty id for no template.
  AssetId Add(const std::shared_ptr<engine::ObjectTemplate>& pieceTemplate);
  // The template of the id; null for an unknown id.
  std::shared_ptr<engine::ObjectTemplate> Template(std::string_view id) const;

  std::optional<base::Vector3> MeshSize(std::string_view id) const override;
  std::vector<AssetPart> Parts(std::string_view id) const override;

 private:
  std::map<AssetId, std::shared_ptr<engine::ObjectTemplate>, std::less<>> templates_;
  std::map<const engine::ObjectTemplate*, AssetId> ids_;
};

}  // namespace DungeonGenerator
