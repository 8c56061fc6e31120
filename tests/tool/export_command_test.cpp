#include "apps/korvane/export_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include "apps/korvane/generate_command.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The test only counts nodes, so embedded pictures are checked for their PNG signature and kept
// undecoded.
bool AcceptPng(tinygltf::Image* image, int, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
  // The size is tested first so that the reads of bytes 1 to 3 stay inside the buffer. Byte 0 of a
  // PNG is not a letter, so the name starts at 1.
  const bool png = size > 8 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
  if (!png && err) *err += "an embedded image is not a PNG";
  // The fields must agree with the pixel buffer: 1 x 1 pixel, 4 components of 8 bits, hence the 4
  // bytes assigned below.
  image->width = image->height = 1;
  image->component = 4;
  image->bits = 8;
  image->image.assign(4, 255);
  // Returning false makes tinygltf fail the whole load, so a bad picture surfaces in the test's
  // assertion on the load.
  return png;
}

json Settings(const std::string& interpreter, const std::string& renderer) {
  // nlohmann turns a braced list into an object when each element is a pair starting with a
  // string, so these nested braces are objects and not arrays.
  return {{"generator", {{"MapWidth", 3}, {"MapHeight", 2}, {"seed", 11}, {"useSeed", true}}},
          {"virtualMapGenerator", {{"kind", "Digging"}, {"createStartAndEnd", true}}},
          {"interpreter", {{"kind", interpreter}, {"drawDoors", true}}},
          {"physicalMap", {{"kind", renderer}, {"createEntranceAndExit", true}}}};
}

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvane_test::ProcessTemporaryPath(
        "korvane_export_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The same file name is used each time, so a later call replaces the earlier settings.
  fs::path Write(const json& settings) {
    const fs::path file = dir_ / "settings.json";
    std::ofstream(file) << settings.dump();
    return file;
  }
  int Export(const json& settings, const fs::path& glb) {
    err_.str("");
    ExportOptions options;
    options.settingsFile = Write(settings);
    options.gltf = glb;
    return RunExportCommand(options, err_);
  }
  // No output file is set, so the dump arrives in the string stream. EXPECT is used because ASSERT
  // cannot return from a function with a result; after a failed run, parsing the empty text throws
  // and ends the test.
  json BuiltDump(const json& settings) {
    GenerateOptions options;
    options.settingsFile = Write(settings);
    options.dump = "built";
    std::ostringstream out, err;
    EXPECT_EQ(RunGenerateCommand(options, out, err), kExitSuccess) << err.str();
    return json::parse(out.str());
  }

  fs::path dir_;
  std::ostringstream err_;
};

// The parameter pair is the interpreter kind followed by the renderer kind.
class ExportKindTest : public ExportCommandTest,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(ExportKindTest, TheFileHoldsOneNodePerBuiltObjectUnderMap) {
  const json settings = Settings(GetParam().first, GetParam().second);
  const fs::path glb = dir_ / "dungeon.glb";
  ASSERT_EQ(Export(settings, glb), kExitSuccess) << err_.str();

  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&AcceptPng, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &err, &warn, glb.string())) << err;

  const auto named = [&](const std::string& name) {
    const auto at = std::find_if(model.nodes.begin(), model.nodes.end(),
                                 [&](const tinygltf::Node& n) { return n.name == name; });
    return at == model.nodes.end() ? -1 : static_cast<int>(at - model.nodes.begin());
  };
  const int map = named("Map");
  ASSERT_GE(map, 0);
  ASSERT_EQ(model.scenes.size(), 1u);
  EXPECT_EQ(model.scenes[0].nodes, std::vector<int>{map});

  // The pieces are the children of the two roots under "Map", markers aside.
  const json dump = BuiltDump(settings);
  std::vector<std::string> markers;
  for (const auto& [name, position] : dump["markers"].items())
    if (!position.is_null()) markers.push_back(name);
  // Every piece node draws (a tile as a textured quad) and carries its piece in its extras.
  std::vector<std::string> exported;
  for (int root : model.nodes[static_cast<std::size_t>(map)].children) {
    const tinygltf::Node& rootNode = model.nodes[static_cast<std::size_t>(root)];
    ASSERT_TRUE(rootNode.name == "StaticMap" || rootNode.name == "DynamicMap") << rootNode.name;
    for (int child : rootNode.children) {
      const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(child)];
      if (std::find(markers.begin(), markers.end(), node.name) != markers.end()) continue;
      EXPECT_GE(node.mesh, 0) << node.name;
      ASSERT_TRUE(node.extras.IsObject()) << node.name;
      const tinygltf::Value& grid = node.extras.Get("grid");
      ASSERT_TRUE(grid.IsArray() && grid.ArrayLen() == 2) << node.name;
      exported.push_back(node.name + " " + node.extras.Get("cellType").Get<std::string>() + " " +
                         std::to_string(node.extras.Get("storey").GetNumberAsInt()) + " " +
                         node.extras.Get("orientation").Get<std::string>());
    }
  }
  std::vector<std::string> built;
  for (const auto& object : dump["objects"]) {
    // Storeys of flat maps all lie in zone 0; the extras keep the storey, here always 0.
    built.push_back(object["name"].get<std::string>() + " " + object["cellType"].get<std::string>() + " 0 ");
  }
  ASSERT_FALSE(built.empty());
  // The orientation is not in the dump: compare names, types and storeys, and check it is a direction.
  for (std::string& e : exported) {
    const std::string orientation = e.substr(e.rfind(' ') + 1);
    EXPECT_TRUE(orientation == "North" || orientation == "East" || orientation == "South" ||
                orientation == "West" || orientation == "None")
        << e;
    e.resize(e.rfind(' ') + 1);
  }
  std::sort(exported.begin(), exported.end());
  std::sort(built.begin(), built.end());
  EXPECT_EQ(exported, built);
  // One mesh per template (or sprite) and material, shared by the pieces that use it.
  EXPECT_LT(model.meshes.size(), built.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExportKindTest,
                         ::testing::Values(std::pair{"Standard", "Meshes3D"},
                                           std::pair{"TileMap", "Sprites3D"},
                                           std::pair{"TileMap", "Sprites2D"},
                                           std::pair{"TileMap", "Templates2D"},
                                           std::pair{"Section", "TemplateSections"},
                                           std::pair{"Section", "TemplateOrientedSections"}),
                         [](const auto& info) { return std::string(info.param.first) + info.param.second; });

// Sprites3D builds textured quads, so its export needs all three kinds of data: geometry, pictures
// and materials.
TEST_F(ExportCommandTest, TheMeshesAndTheirTexturesAreInTheFile) {
  const fs::path glb = dir_ / "quads.glb";
  ASSERT_EQ(Export(Settings("TileMap", "Sprites3D"), glb), kExitSuccess) << err_.str();
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&AcceptPng, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &err, &warn, glb.string())) << err;
  EXPECT_FALSE(model.meshes.empty());
  EXPECT_FALSE(model.images.empty());
  EXPECT_FALSE(model.materials.empty());
}

// Unlike a JSON value, this one is stored as a plain string under "kind", so it carries no quotes
// of its own. "remove" erases the section instead.
struct FailureCase {
  const char* name;
  const char* section;
  const char* value;
  int status;
  const char* message;
};

class ExportFailureTest : public ExportCommandTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailureTest, WritesNothing) {
  const FailureCase& c = GetParam();
  json settings = Settings("Standard", "Meshes3D");
  if (std::string(c.value) == "remove")
    settings.erase(c.section);
  else
    settings[c.section]["kind"] = c.value;
  const fs::path glb = dir_ / "dungeon.glb";
  EXPECT_EQ(Export(settings, glb), c.status);
  EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(glb));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFailureTest,
                         ::testing::Values(FailureCase{"BadSettings", "physicalMap", "Voxels",
                                                       kExitBadSettings, "physicalMap.kind"},
                                           FailureCase{"NoInterpreter", "interpreter", "remove",
                                                       kExitBadSettings, "key \"interpreter\": missing"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportCommandTest, AnUnwritableFileIsAnOutputFailure) {
  // The settings are valid and generation succeeds; what fails is opening a file in a folder that
  // does not exist.
  const fs::path glb = dir_ / "missing" / "folder" / "dungeon.glb";
  EXPECT_EQ(Export(Settings("Standard", "Meshes3D"), glb), kExitOutputFailed);
  EXPECT_NE(err_.str().find("dungeon.glb"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(glb));
}

}  // namespace
}  // namespace korvane_tool
