/*
 * Walks the objects of a built map zone by zone and reports each with its zone and cell type. The
 * zones know the order but not the types, so a first pass over the per-type object lists fills a
 * hash table that the walk then queries. Two helpers read the sprite or texture an object shows.
 */
#include "apps/korvane/built_pieces.h"

#include <cstdint>
#include <optional>

#include "engine/mesh_components.h"

namespace korvane_tool {

using DungeonGenerator::CellType;

namespace {

// Object to cell type, open addressing in one allocation: a map with a node per object would
// cost more than the dump writing it serves.
class ObjectTypeTable {
 public:
  // Takes the smallest power of two that is at least 16 and twice count: 20 objects need 40, so 64
  // slots. The power of two lets mask_ stand in for a modulo, and the spare slots guarantee that a
  // probe in Find ends.
  explicit ObjectTypeTable(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }
  // A later type for the same object replaces the earlier one.
  void Set(const engine::GameObject* object, CellType type) {
    Slot& slot = Find(object);
    slot.object = object;
    slot.type = type;
  }
  std::optional<CellType> Get(const engine::GameObject* object) const {
    const Slot& slot = const_cast<ObjectTypeTable*>(this)->Find(object);
    return slot.object ? std::optional<CellType>(slot.type) : std::nullopt;
  }

 private:
  struct Slot {
    const engine::GameObject* object = nullptr;
    CellType type = CellType::None;
  };
  // Returns the object's slot or the empty slot where it belongs, stepping linearly and wrapping
  // at the end. No entry is ever removed, so an empty slot proves the object absent.
  Slot& Find(const engine::GameObject* object) {
    auto hash =
        static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(object) >> 4) * 0x9e3779b97f4a7c15ull;
    for (std::size_t i = (hash >> 20) & mask_;; i = (i + 1) & mask_)
      if (slots_[i].object == object || slots_[i].object == nullptr) return slots_[i];
  }
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace

void ForEachBuiltPiece(DungeonGenerator::PhysicalMap& map,
                       const std::function<void(const BuiltPiece&)>& visit) {
  // An upper bound: null entries and objects held by several lists are counted too, which merely
  // makes the table roomier.
  std::size_t count = 0;
  if (map.objectLists) {
    for (std::int32_t t = 0; t < DungeonGenerator::kCellTypeCount; ++t)
      count += map.objectLists->Get(static_cast<CellType>(t)).size();
  }
  ObjectTypeTable typeOf(count);
  if (map.objectLists) {
    for (std::int32_t t = 0; t < DungeonGenerator::kCellTypeCount; ++t) {
      const auto type = static_cast<CellType>(t);
      // A later list wins, as the lists are read in type order.
      for (const auto& obj : map.objectLists->Get(type))
        if (obj) typeOf.Set(obj.get(), type);
    }
  }
  for (std::size_t zone = 0; zone < map.zones.size(); ++zone) {
    // A missing zone is skipped but keeps its number, so later pieces still report their true zone
    // index.
    if (!map.zones[zone]) continue;
    for (const auto& ref : map.zones[zone]->GetObjects()) {
      const engine::GameObject* obj = ref.get();
      if (obj == nullptr) continue;
      BuiltPiece piece;
      piece.object = obj;
      piece.zone = zone;
      piece.cellType = typeOf.Get(obj);
      visit(piece);
    }
  }
}

std::vector<BuiltPiece> BuiltPieces(DungeonGenerator::PhysicalMap& map) {
  std::vector<BuiltPiece> pieces;
  ForEachBuiltPiece(map, [&](const BuiltPiece& piece) { pieces.push_back(piece); });
  return pieces;
}

std::shared_ptr<engine::Sprite> ShownSprite(const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->sprite : nullptr;
}

std::shared_ptr<engine::Texture> ShownTexture(const engine::GameObject& object) {
  const auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return nullptr;
  const auto material = renderer->sharedMaterial();
  return material ? material->mainTexture : nullptr;
}

}  // namespace korvane_tool
