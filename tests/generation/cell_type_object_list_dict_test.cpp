/*
 * Checks a dictionary kept as two parallel lists, keys and values, with a lookup cache beside them
 * that can be dropped and rebuilt from those lists. Set stores the shared list without copying it,
 * and Get returns a reference to that same list, so a change made through Get shows up in values.
 * Asking for a missing key throws.
 */
#include "physical/cell_type_object_list_dict.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "model/errors.h"

namespace DungeonGenerator {
namespace {

TEST(CellTypeObjectListDictTest, GetHandsOutTheStoredListItself) {
  engine::Scene scene;
  auto dict = CellTypeObjectListDict::Create();
  dict->Set(CellType::Door, std::make_shared<SceneObjectList>());
  dict->Get(CellType::Door).push_back(&scene.CreateObject("door"));
  ASSERT_EQ(dict->values.size(), 1u);
  EXPECT_EQ(dict->values[0].Count(), 1u);
  // A cache rebuilt from the parallel lists finds the same list.
  dict->hidden_dict.reset();
  EXPECT_EQ(dict->Get(CellType::Door).size(), 1u);
  EXPECT_EQ(&dict->Get(CellType::Door), dict->values[0]._inner_list.get());
}

TEST(CellTypeObjectListDictTest, ALaterDuplicateKeyWinsButBothPairsAreKept) {
  auto dict = CellTypeObjectListDict::Create();
  auto first = std::make_shared<SceneObjectList>();
  auto second = std::make_shared<SceneObjectList>();
  dict->Set(CellType::Rock, first);
  dict->Set(CellType::Rock, second);
  EXPECT_EQ(dict->keys, (std::vector<CellType>{CellType::Rock, CellType::Rock}));
  EXPECT_EQ(&dict->Get(CellType::Rock), second.get());
  // The rebuild reads both Rock pairs again from the lists, and the pair set last must still win.
  dict->RebuildHiddenDictionary();
  EXPECT_EQ(&dict->Get(CellType::Rock), second.get());
}

TEST(CellTypeObjectListDictTest, AnAbsentKeyIsAnError) {
  auto dict = CellTypeObjectListDict::Create();
  EXPECT_THROW(dict->Get(CellType::Ladder), OutOfRangeError);
  dict->Init();
  EXPECT_TRUE(dict->keys.empty());
  EXPECT_TRUE(dict->values.empty());
}

}  // namespace
}  // namespace DungeonGenerator
