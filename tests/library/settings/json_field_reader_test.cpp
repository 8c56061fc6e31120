#include "library/settings/json_field_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

// A kind of three fields, described by hand: the reader needs nothing but the description.
SettingsKind SmallKind() {
  SettingsKind kind;
  kind.section = "virtualMapGenerator";
  kind.kind = "Small";
  SettingsField rooms;
  rooms.name = "maxRooms";
  rooms.type = FieldType::Int;
  rooms.min = 0;
  rooms.max = 10;
  SettingsField shape;
  shape.name = "shape";
  shape.type = FieldType::Enum;
  shape.enumerators = {"Square", "Round"};
  SettingsField doors;
  doors.name = "drawDoors";
  doors.type = FieldType::Bool;
  kind.fields = {rooms, shape, doors};
  return kind;
}

TEST(JsonFieldReaderTest, AcceptsValuesOfTheDescribedFields) {
  const nlohmann::json section = {{"maxRooms", 10}, {"shape", "Round"}, {"drawDoors", true}};
  JsonFieldReader reader(section, "small.json", "virtualMapGenerator");
  EXPECT_NO_THROW(reader.CheckAgainst(SmallKind()));
}

TEST(JsonFieldReaderTest, RefusalsNameTheFileTheKeyAndTheProblem) {
  struct Case {
    nlohmann::json section;
    std::string message;
  };
  const Case cases[] = {
      {{{"maxRoms", 1}},
       "small.json: key \"virtualMapGenerator.maxRoms\": unknown key (did you mean \"maxRooms\"?); valid: "
       "\"maxRooms\", \"shape\", \"drawDoors\""},
      {{{"maxRooms", 11}}, "small.json: key \"virtualMapGenerator.maxRooms\": must be 0 to 10, found 11"},
      {{{"maxRooms", 2.0}},
       "small.json: key \"virtualMapGenerator.maxRooms\": expected an integer, found number"},
      {{{"drawDoors", "yes"}},
       "small.json: key \"virtualMapGenerator.drawDoors\": expected true or false, found string"},
      {{{"shape", "round"}},
       "small.json: key \"virtualMapGenerator.shape\": unknown enumerator name \"round\" (did you mean "
       "\"Round\"?); valid: \"Square\", \"Round\""},
  };
  for (const Case& c : cases) {
    JsonFieldReader reader(c.section, "small.json", "virtualMapGenerator");
    try {
      reader.CheckAgainst(SmallKind());
      ADD_FAILURE() << "accepted " << c.section.dump();
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace korvane_tool
