/*
 * Stores object lists by cell type in two parallel lists and answers lookups from a map that Get
 * and Set build from those lists on first use.
 */
#include "physical/cell_type_object_list_dict.h"

#include <string>
#include <utility>

#include "model/errors.h"

namespace DungeonGenerator {

std::shared_ptr<CellTypeObjectListDict> CellTypeObjectListDict::Create() {
  auto dict = std::make_shared<CellTypeObjectListDict>();
  dict->Init();
  return dict;
}

void CellTypeObjectListDict::Init() {
  keys.clear();
  values.clear();
}

void CellTypeObjectListDict::RebuildHiddenDictionary() {
  hidden_dict.emplace();
  // Pairs up only to the shorter list: three keys and two values give two entries.
  const std::size_t n = keys.size() < values.size() ? keys.size() : values.size();
  for (std::size_t i = 0; i < n; ++i) (*hidden_dict)[keys[i]] = values[i]._inner_list;
}

SceneObjectList& CellTypeObjectListDict::Get(CellType k) {
  if (!hidden_dict) RebuildHiddenDictionary();
  const auto at = hidden_dict->find(k);
  if (at == hidden_dict->end() || !at->second) {
    throw OutOfRangeError("No object list for cell type " + std::to_string(static_cast<int>(k)) + ".");
  }
  return *at->second;
}

void CellTypeObjectListDict::Set(CellType k, std::shared_ptr<SceneObjectList> list) {
  // Earlier pairs must enter the cache before this write, because Get does not rebuild a cache
  // that is already present.
  if (!hidden_dict) RebuildHiddenDictionary();
  if (!list) list = std::make_shared<SceneObjectList>();
  (*hidden_dict)[k] = list;
  keys.push_back(k);
  values.emplace_back(std::move(list));
}

}  // namespace DungeonGenerator
