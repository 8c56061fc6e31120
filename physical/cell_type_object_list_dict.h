#pragma once

// Built objects per cell type. The mapping is kept as two parallel lists (keys[i] owns
// values[i]) because only lists are kept with map data; lookups go through a dictionary that is
// rebuilt from the lists whenever it is missing.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "model/cell_type.h"
#include "physical/scene_object_list_container.h"

namespace DungeonGenerator {

class CellTypeObjectListDict {
 public:
  // A new dictionary with empty lists.
  static std::shared_ptr<CellTypeObjectListDict> Create();

  std::vector<CellType> keys;
  std::vector<SceneObjectListContainer> values;
  // Lookup cache; not kept with the map data, so it is absent after a load.
  std::optional<std::map<CellType, std::shared_ptr<SceneObjectList>>> hidden_dict;

  void Init();
  // A later duplicate key overwrites an earlier one in the cache.
  void RebuildHiddenDictionary();
  // The very list stored for k; OutOfRangeError when k was never set.
  SceneObjectList& Get(CellType k);
  // Stores list under k in the cache and appends the pair to the lists; earlier pairs with the
  // same key stay in the lists.
  void Set(CellType k, std::shared_ptr<SceneObjectList> list);
};

}  // namespace DungeonGenerator
