// The field records of the public API against the tool's field table, and the checked setters
// that hold a value to its field at once.

#include <gtest/gtest.h>

#include <cmath>

#include "apps/korvane/settings_schema.h"
#include "korvane/korvane.h"

namespace korvane {
namespace {

namespace tool = korvane_tool;

// Walks the library's sections and kinds and compares fields by position, so the order of the
// records must match the table as well as their content.
TEST(LibraryFieldsTest, RecordsAgreeWithTheFieldTableForEverySectionAndKind) {
  EXPECT_EQ(SectionNames(), tool::SettingsSections());
  std::size_t components = 0;
  for (const std::string& section : SectionNames()) {
    EXPECT_EQ(KindsOf(section), tool::KindsOf(section)) << section;
    for (const std::string& kind : KindsOf(section)) {
      SCOPED_TRACE(section + "/" + kind);
      // Compared with the schema's size at the end, so a table component that the section and kind
      // names don't lead to shows up as a difference.
      ++components;
      const tool::SettingsComponent* table = tool::FindSettingsComponent(section, kind);
      ASSERT_NE(table, nullptr);
      const std::vector<FieldInfo> fields = FieldsOf(section, kind);
      // The sizes must agree before the loop, which uses one index for both lists.
      ASSERT_EQ(fields.size(), table->fields.size());
      ASSERT_FALSE(fields.empty());
      for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& got = fields[i];
        const tool::SettingsField& want = table->fields[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.typeName, tool::FieldTypeName(want.type));
        // The two enums are separate types compared by number, so adding or reordering an
        // enumerator in one needs the same change in the other.
        EXPECT_EQ(static_cast<int>(got.type), static_cast<int>(want.type));
        // The library keeps the default as JSON text and the table as a JSON value. Parsing first
        // means that spacing in the text doesn't matter.
        EXPECT_EQ(nlohmann::ordered_json::parse(got.defaultJson), want.defaultValue);
        EXPECT_EQ(got.min, want.min);
        EXPECT_EQ(got.max, want.max);
        EXPECT_EQ(got.enumerators, want.enumerators);
        EXPECT_EQ(got.limit, want.limit);
        // A field with no asset has an empty string in the library and AssetKind::None in the
        // table.
        EXPECT_EQ(got.assetKind, want.asset == tool::AssetKind::None ? "" : tool::AssetKindName(want.asset));
        EXPECT_EQ(got.meaning, want.meaning);
        // Lookup by name must reach the same record as the walk by position; the default stands in
        // for the whole record here.
        const std::optional<FieldInfo> found = FindField(section, kind, want.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->defaultJson, got.defaultJson);
      }
      EXPECT_FALSE(FindField(section, kind, "noSuchField").has_value());
      // A section without kinds, such as generator, lists the empty kind. That can't be mapped
      // back to one section, and SectionOfKind("") gives "" as checked below.
      if (!kind.empty()) {
        EXPECT_EQ(SectionOfKind(kind), section);
      }
    }
  }
  EXPECT_EQ(components, tool::SettingsSchema().size());
  EXPECT_EQ(SectionOfKind("NoSuchKind"), "");
  EXPECT_EQ(SectionOfKind(""), "");
}

TEST(LibraryFieldsTest, GeneratorRecordsMatchTheTypedDefaults) {
  const GeneratorSettings defaults;
  // Expected values are JSON text, hence the inner quotes around TWO_DEE. Most come from a
  // default-constructed GeneratorSettings, so changing a default there without changing its record
  // fails here.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"MapWidth", std::to_string(defaults.MapWidth)},
      {"MapHeight", std::to_string(defaults.MapHeight)},
      {"seed", std::to_string(defaults.seed)},
      {"useSeed", defaults.useSeed ? "true" : "false"},
      {"mapDimensionsType", "\"TWO_DEE\""},
      {"numberOfStoreys", std::to_string(defaults.numberOfStoreys)},
      {"multiStorey", defaults.multiStorey ? "true" : "false"},
      {"printTimings", defaults.printTimings ? "true" : "false"}};
  for (const auto& [name, json] : expected) {
    const std::optional<FieldInfo> field = FindField("generator", "", name);
    ASSERT_TRUE(field.has_value()) << name;
    EXPECT_EQ(field->defaultJson, json) << name;
  }
  const std::optional<FieldInfo> width = FindField("generator", "", "MapWidth");
  // Dereferencing without a check is fine because the loop above has already asserted that
  // MapWidth is found.
  EXPECT_EQ(width->min, 1.0);
  EXPECT_EQ(width->max, 4096.0);
}

// A section and kind that FieldsOf must refuse, with the key the error must carry: the section's
// own name if the section is unknown, or "section.kind" if the kind doesn't belong to it.
struct UnknownCase {
  const char* section;
  const char* kind;
  const char* key;
};

class LibraryFieldsUnknownTest : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(LibraryFieldsUnknownTest, RefusalNamesTheSectionOrKind) {
  const UnknownCase& c = GetParam();
  // Caught by hand because the key and message are checked too, not just the exception's type.
  try {
    FieldsOf(c.section, c.kind);
    FAIL() << "accepted " << c.section << "/" << c.kind;
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), c.key);
    EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
  }
}

// In order: a misspelt section, a kind taken from another section, a kind given to a section that
// has none, and an empty kind where one is required.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryFieldsUnknownTest,
                         ::testing::Values(UnknownCase{"interpreters", "Standard", "interpreters"},
                                           UnknownCase{"interpreter", "Digging", "interpreter.kind"},
                                           UnknownCase{"generator", "Digging", "generator.kind"},
                                           UnknownCase{"physicalMap", "", "physicalMap.kind"}));

// Calls f, which must throw SettingsError with key; the section must be unchanged by it.
template <class F>
void ExpectRefused(Section& section, const std::string& key, F f) {
  // Only the key list is compared afterwards, so this notices an added or removed key but not a
  // changed value under an existing one.
  const std::vector<std::string> before = section.Keys();
  try {
    f(section);
    // ADD_FAILURE doesn't return, so the key comparison at the end still runs.
    ADD_FAILURE() << "accepted " << key;
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.Key(), key) << e.what();
    EXPECT_EQ(e.Source(), "settings");
    EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
  }
  EXPECT_EQ(section.Keys(), before);
}

TEST(LibraryCheckedSetTest, RefusesABadValueNamingTheKey) {
  Section digging("Digging");
  // The error key starts with the section name although the Section was built from a kind alone:
  // "Digging" leads to virtualMapGenerator.
  ExpectRefused(digging, "virtualMapGenerator.maxRoom", [](Section& s) { s.SetChecked("maxRoom", 3); });
  ExpectRefused(digging, "virtualMapGenerator.createRooms",
                [](Section& s) { s.SetChecked("createRooms", 1); });
  // C++ would turn true into 1 without complaint, so this shows that the setter tells bool from
  // int. The next case does the same for a fractional number.
  ExpectRefused(digging, "virtualMapGenerator.maxRooms", [](Section& s) { s.SetChecked("maxRooms", true); });
  ExpectRefused(digging, "virtualMapGenerator.maxRooms", [](Section& s) { s.SetChecked("maxRooms", 2.5); });
  ExpectRefused(digging, "virtualMapGenerator.algorithmChoice",
                [](Section& s) { s.SetChecked("algorithmChoice", "HuntAndKil"); });
  Section meshes("Meshes3D");
  ExpectRefused(meshes, "physicalMap.corridorFloorVariations",
                [](Section& s) { s.SetChecked("corridorFloorVariations", true); });
  // Without a kind there is no field list to check against, so anything but a valid kind is
  // refused, under the bare key "kind".
  Section none;
  ExpectRefused(none, "kind", [](Section& s) { s.SetChecked("maxRooms", 3); });
  ExpectRefused(none, "kind", [](Section& s) { s.SetChecked("kind", "Diging"); });
  // The constructor accepts a misspelt kind; the refusal comes with the first checked set.
  Section unknown("Diging");
  ExpectRefused(unknown, "kind", [](Section& s) { s.SetChecked("maxRooms", 3); });
  // The unchecked setter keeps taking anything; the reader refuses it when the settings are used.
  digging.Set("maxRoom", 3);
  EXPECT_EQ(digging.ValueText("maxRoom"), "3");
}

// Every bounded number of every kind: its bounds are accepted and one step beyond refused.
TEST(LibraryCheckedSetTest, HoldsEveryBoundedFieldToItsRange) {
  int bounded = 0;
  for (const std::string& section : SectionNames()) {
    for (const std::string& kind : KindsOf(section)) {
      if (kind.empty()) continue;
      for (const FieldInfo& field : FieldsOf(section, kind)) {
        if (field.type != FieldType::Int && field.type != FieldType::Float) continue;
        const bool isInt = field.type == FieldType::Int;
        // The cast selects the argument type that matches the field, since a checked set refuses a
        // number of the wrong type.
        const auto set = [&](Section& s, double v) {
          if (isInt)
            s.SetChecked(field.name, static_cast<std::int32_t>(v));
          else
            s.SetChecked(field.name, static_cast<float>(v));
        };
        const std::string key = section + "." + field.name;
        SCOPED_TRACE(kind + "." + field.name);
        Section s(kind);
        for (const std::optional<double>& bound : {field.min, field.max}) {
          if (!bound) continue;
          EXPECT_NO_THROW(set(s, *bound));
          // A float field stores the bound narrowed to float, so the expected value goes through
          // the same narrowing. A bound of 0.1, for example, doesn't read back as the double 0.1.
          EXPECT_EQ(nlohmann::json::parse(s.ValueText(field.name)).get<double>(),
                    isInt ? *bound : static_cast<double>(static_cast<float>(*bound)));
        }
        // A step that is still exact in float.
        const double step = isInt ? 1.0 : std::max(1.0, std::fabs(field.max.value_or(field.min.value_or(0))));
        // The step grows with the bound because adding 1 to a large float can change nothing: near
        // 1e9 neighbouring floats are 64 apart. A float field from 0 to 0.5 has step 1 and is
        // tried at -1 and 1.5.
        if (field.min) ExpectRefused(s, key, [&](Section& t) { set(t, *field.min - step); });
        if (field.max) ExpectRefused(s, key, [&](Section& t) { set(t, *field.max + step); });
        if (field.min || field.max) ++bounded;
      }
    }
  }
  // Keeps the test from passing if the walk finds no bounded field at all.
  EXPECT_GT(bounded, 0);
}

TEST(LibraryCheckedSetTest, AcceptsEveryEnumeratorAndGivesWhatSetGives) {
  for (const std::string& section : SectionNames()) {
    for (const std::string& kind : KindsOf(section)) {
      if (kind.empty()) continue;
      for (const FieldInfo& field : FieldsOf(section, kind)) {
        if (field.type != FieldType::Enum) continue;
        SCOPED_TRACE(kind + "." + field.name);
        for (const std::string& name : field.enumerators) {
          // Fresh sections for each name, so the compared text can't be left over from an earlier
          // enumerator.
          Section checked(kind), plain(kind);
          checked.SetChecked(field.name, name);
          plain.Set(field.name, name);
          EXPECT_EQ(checked.ValueText(field.name), plain.ValueText(field.name));
        }
        Section s(kind);
        ExpectRefused(s, section + "." + field.name,
                      [&](Section& t) { t.SetChecked(field.name, "NoSuchName"); });
      }
    }
  }
}

TEST(LibraryCheckedSetTest, CheckedSettingsGenerateAsPlainOnes) {
  Settings plain;
  plain.generator.MapWidth = 5;
  plain.generator.MapHeight = 4;
  plain.generator.seed = 11;
  plain.generator.useSeed = true;
  // Copied before plain gets its map generator, so both share the size and the fixed seed, and
  // differ only in how the section is filled in.
  Settings checked = plain;
  plain.virtualMapGenerator =
      Section("Digging").Set("algorithmChoice", "HuntAndKill").Set("createRooms", true).Set("maxRooms", 2);
  // The kind has to be set first, because a checked set of any other field is refused while the
  // section has no kind.
  checked.virtualMapGenerator = Section().SetChecked("kind", "Digging");
  checked.virtualMapGenerator->SetChecked("algorithmChoice", "HuntAndKill")
      .SetChecked("createRooms", true)
      .SetChecked("maxRooms", 2);
  EXPECT_EQ(checked.ToJson(), plain.ToJson());
  EXPECT_EQ(DumpJson(Generate(checked)), DumpJson(Generate(plain)));
}

}  // namespace
}  // namespace korvane
