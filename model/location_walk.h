#pragma once

// A lazy walk over one of a map's position lists. Each step tests the next listed position at
// the moment the caller advances, so cell changes the caller makes during the walk show in the
// later answers. Usable as a cursor (MoveNext / Current) or in a range-for.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/cell_location.h"
#include "model/location_list.h"

namespace DungeonGenerator {

class VirtualMap;

class LocationWalk {
 public:
  enum class Filter : std::int32_t {
    // Every listed position.
    All,
    // Positions that are dead ends (doors not counted).
    DeadEnd,
    // Positions whose cell is a floor of any kind.
    Walkable,
  };

  LocationWalk(const VirtualMap& map, const LocationList& list, Filter filter)
      : map_(&map), list_(&list), filter_(filter) {}

  // Advances to the next position that passes the filter; false at the end.
  bool MoveNext();
  // The position reached by the last successful MoveNext.
  CellLocation Current() const { return current_; }

  class Iterator {
   public:
    using value_type = CellLocation;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    Iterator() = default;
    explicit Iterator(LocationWalk* walk) : walk_(walk) {}
    CellLocation operator*() const { return walk_->Current(); }
    Iterator& operator++() {
      if (!walk_->MoveNext()) walk_ = nullptr;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.walk_ == nullptr; }

   private:
    LocationWalk* walk_ = nullptr;
  };

  // Starts the walk: finds the first position. A walk is walked once.
  Iterator begin() {
    Iterator it(this);
    ++it;
    return it;
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  bool Passes(CellLocation l) const;

  const VirtualMap* map_;
  const LocationList* list_;
  Filter filter_;
  std::size_t next_ = 0;
  CellLocation current_ = CellLocation::INVALID;
};

}  // namespace DungeonGenerator
