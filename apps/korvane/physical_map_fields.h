/*
 * Each setter takes a JSON key and a pointer to a member, looks the key up through Find and writes
 * the target only when the key is there. Shared makes these calls for the common fields; a
 * renderer adds calls for its own on the same object. Values are converted without a check of
 * their own, so the section has to be checked against the schema first. Asset references, alone or
 * inside a variation list, go through LookUpAsset with the dotted key.
 */
#pragma once

// Copies the checked fields of a physical map section onto a renderer's settings component,
// written once for every renderer: the markers, the plane, the 33 shared variation lists and any
// extra field a renderer names. A key that is absent leaves the field at its construction
// default; a list given as null is absent (the renderer fills its default), one given as an
// array holds exactly those records. Assets are looked up as stage_asset_lookup.h says.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/stage_asset_lookup.h"
#include "physical/physical_map_behaviour.h"

namespace korvane_tool {

template <class Behaviour>
class PhysicalMapFields {
 public:
  // Only references are stored, so the JSON section, the target and the file name must all outlive
  // this object. A temporary string passed as file would dangle after the statement that creates
  // the object.
  PhysicalMapFields(const nlohmann::json& fields, Behaviour& target, const std::string& file)
      : fields_(fields), target_(target), file_(file) {}

  // The member pointer type is fixed by the class, so a pointer to a base class member converts to
  // it implicitly. Asset and Variations deduce their field type instead, and need Owner to accept
  // such a pointer.
  void Bool(std::string_view name, bool Behaviour::*field) {
    if (const auto* value = Find(name)) target_.*field = value->template get<bool>();
  }
  void Float(std::string_view name, float Behaviour::*field) {
    if (const auto* value = Find(name)) target_.*field = value->template get<float>();
  }
  void Int(std::string_view name, std::int32_t Behaviour::*field) {
    if (const auto* value = Find(name)) target_.*field = value->template get<std::int32_t>();
  }
  // Owner is Behaviour or one of its bases, where most fields are declared.
  template <class Owner, class AssetPointer>
  void Asset(std::string_view name, AssetPointer Owner::*field) {
    if (const auto* value = Find(name)) LookUpAsset(*value, file_, Key(name), target_.*field);
  }
  // List is an optional holding a vector of records, which gives three outcomes: an absent key
  // leaves the field alone, null resets it to empty, and an array replaces it. An empty array
  // therefore ends up as a present list with no records, which is not the same as null.
  template <class Owner, class List>
  void Variations(std::string_view name, List Owner::*field) {
    const auto* value = Find(name);
    if (value == nullptr) return;
    // Must come before the loop: null has size 0 and would otherwise be stored as a present, empty
    // list.
    if (value->is_null()) {
      target_.*field = std::nullopt;
      return;
    }
    typename List::value_type records;
    for (std::size_t i = 0; i < value->size(); ++i) {
      const nlohmann::json& entry = (*value)[i];
      // A fresh record for each entry, so a missing choice or weight keeps the record's own
      // default and not the previous entry's value.
      typename List::value_type::value_type record;
      // For the third entry of doorVariations this is "physicalMap.doorVariations[2]", and its
      // asset is looked up under that path with ".choice" added.
      const std::string key = Key(name) + "[" + std::to_string(i) + "]";
      if (entry.contains("choice")) LookUpAsset(entry.at("choice"), file_, key + ".choice", record.choice);
      if (entry.contains("weight")) record.weight = entry.at("weight").template get<std::int32_t>();
      records.push_back(std::move(record));
    }
    // Assigned only after every entry has been read, so an exception on the way leaves the old
    // list in place.
    target_.*field = std::move(records);
  }

  // The fields every renderer's settings component has.
  void Shared() {
    Bool("enabledBatching", &Behaviour::enabledBatching);
    Bool("createPlayer", &Behaviour::createPlayer);
    Bool("createEntranceAndExit", &Behaviour::createEntranceAndExit);
    Asset("playerTemplate", &Behaviour::playerTemplate);
    Asset("entranceTemplate", &Behaviour::entranceTemplate);
    Asset("exitTemplate", &Behaviour::exitTemplate);
    // Any name other than XY and YZ becomes XZ without an error, so a new enumerator needs its own
    // case here.
    if (const auto* value = Find("mapPlaneOrientation")) {
      const std::string name = value->template get<std::string>();
      target_.mapPlaneOrientation = name == "XY"   ? DungeonGenerator::MapPlaneOrientation::XY
                                    : name == "YZ" ? DungeonGenerator::MapPlaneOrientation::YZ
                                                   : DungeonGenerator::MapPlaneOrientation::XZ;
    }
    using B = Behaviour;
    // The string is the JSON key and the pointer is the field it fills. The compiler checks only
    // the pointer, so a misspelt key would simply never be found and the field would keep its
    // default.
    Variations("corridorWallVariations", &B::corridorWallVariations);
    Variations("corridorFloorVariations", &B::corridorFloorVariations);
    Variations("corridorColumnVariations", &B::corridorColumnVariations);
    Variations("roomWallVariations", &B::roomWallVariations);
    Variations("roomFloorVariations", &B::roomFloorVariations);
    Variations("roomColumnVariations", &B::roomColumnVariations);
    Variations("insideRoomColumnVariations", &B::insideRoomColumnVariations);
    Variations("doorVariations", &B::doorVariations);
    Variations("roomDoorVariations", &B::roomDoorVariations);
    Variations("passageColumnVariations", &B::passageColumnVariations);
    Variations("rockVariations", &B::rockVariations);
    Variations("corridorFloorUVariations", &B::corridorFloorUVariations);
    Variations("corridorFloorIVariations", &B::corridorFloorIVariations);
    Variations("corridorFloorLVariations", &B::corridorFloorLVariations);
    Variations("corridorFloorTVariations", &B::corridorFloorTVariations);
    Variations("corridorFloorXVariations", &B::corridorFloorXVariations);
    Variations("roomFloorInsideVariations", &B::roomFloorInsideVariations);
    Variations("roomFloorBorderVariations", &B::roomFloorBorderVariations);
    Variations("roomFloorCornerVariations", &B::roomFloorCornerVariations);
    Variations("corridorWallOVariations", &B::corridorWallOVariations);
    Variations("corridorWallUVariations", &B::corridorWallUVariations);
    Variations("corridorWallIVariations", &B::corridorWallIVariations);
    Variations("corridorWallLVariations", &B::corridorWallLVariations);
    Variations("corridorWallTVariations", &B::corridorWallTVariations);
    Variations("corridorWallXVariations", &B::corridorWallXVariations);
    Variations("roomWallOVariations", &B::roomWallOVariations);
    Variations("roomWallUVariations", &B::roomWallUVariations);
    Variations("roomWallIVariations", &B::roomWallIVariations);
    Variations("roomWallLVariations", &B::roomWallLVariations);
    Variations("roomWallTVariations", &B::roomWallTVariations);
    Variations("roomWallXVariations", &B::roomWallXVariations);
    Variations("perimeterWallVariations", &B::perimeterWallVariations);
    Variations("perimeterColumnVariations", &B::perimeterColumnVariations);
  }

 private:
  // Returns a pointer into fields_, so the JSON must not change while it is in use. A key whose
  // value is null still gives a non-null pointer; only a missing key gives nullptr.
  const nlohmann::json* Find(std::string_view name) const {
    const auto at = fields_.find(std::string(name));
    return at == fields_.end() ? nullptr : &*at;
  }
  std::string Key(std::string_view name) const { return "physicalMap." + std::string(name); }

  const nlohmann::json& fields_;
  Behaviour& target_;
  const std::string& file_;
};

}  // namespace korvane_tool
