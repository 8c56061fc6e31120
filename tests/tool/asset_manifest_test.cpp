// A user's own assets through an asset manifest: a GLB block and a PNG tile in Meshes3D, Sprites3D
// and Sprites2D builds and in their glTF export; every refused manifest names its file and what
// is wrong, and a manifest cannot name files outside its folder unless absolute paths are allowed.

#include "apps/korvane/asset_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <cstring>

#include <tiny_gltf.h>
#include <nlohmann/json.hpp>

#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "tests/engine/gltf/png_bytes.h"
#include "tests/support/scratch_folder.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The fixtures are only read from here. Tests change copies in their own folder, so one test
// cannot spoil the assets of another.
const fs::path kFixtures = fs::path(KORVANE_TEST_DATA_DIR) / "own_assets";

// Stands in for tinygltf's image decoder: whatever the bytes are, the image becomes one opaque
// white RGBA pixel. The tests look at image names and texture indices, not at pixels, so nothing
// needs to be decoded.
bool KeepPng(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char*,
             int size, void*) {
  image->width = image->height = 1;
  image->component = 4;
  image->bits = 8;
  // Has to agree with the fields above: 1 x 1 pixels of 4 components at 8 bits make 4 bytes.
  image->image.assign(4, 255);
  // An image without bytes makes the whole load fail, which Export then reports.
  return size > 0;
}

class AssetManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvane_test::ProcessTemporaryPath(
        "korvane_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "pack");
    for (const char* name : {"moss.png", "block.glb", "own-assets.json"})
      fs::copy_file(kFixtures / name, dir_ / "pack" / name);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const fs::path& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
    return dir_ / relative;
  }
  json Dump(const fs::path& settings, int expectedStatus = kExitSuccess, bool allowAbsolute = false) {
    GenerateOptions options;
    options.settingsFile = settings;
    options.dump = "built";
    options.assetPaths.allowAbsolutePaths = allowAbsolute;
    options.assetPaths.maxDecodedBytes = maxDecodedBytes_;
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunGenerateCommand(options, out_, err_), expectedStatus) << err_.str();
    return expectedStatus == kExitSuccess ? json::parse(out_.str()) : json();
  }
  tinygltf::Model Export(const fs::path& settings) {
    const fs::path glb = dir_ / "out.glb";
    std::ostringstream err;
    ExportOptions options;
    options.settingsFile = settings;
    options.gltf = glb;
    EXPECT_EQ(RunExportCommand(options, err), kExitSuccess) << err.str();
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepPng, nullptr);
    tinygltf::Model model;
    std::string error, warn;
    EXPECT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warn, glb.string())) << error;
    return model;
  }

  fs::path dir_;
  std::ostringstream out_, err_;
  std::uint64_t maxDecodedBytes_ = kDefaultMaxDecodedAssetBytes;
};

std::string FixtureBytes(const char* name) {
  std::ifstream in(kFixtures / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Settings of a whole small run that name the manifest.
json RunSettings(const std::string& manifest) {
  return {{"assets", manifest},
          {"generator", {{"MapWidth", 2}, {"MapHeight", 2}, {"seed", 1}, {"useSeed", true}}},
          {"virtualMapGenerator", {{"kind", "Digging"}, {"createStartAndEnd", true}}},
          {"interpreter", {{"kind", "TileMap"}}},
          {"physicalMap", {{"kind", "Sprites3D"}}}};
}

// The fixture block with the first occurrence of from in its JSON chunk replaced (lengths fixed).
std::string BlockWith(const std::string& from, const std::string& to) {
  const std::string glb = FixtureBytes("block.glb");
  std::uint32_t jsonLength;
  std::memcpy(&jsonLength, glb.data() + 12, 4);
  std::string json = glb.substr(20, jsonLength);
  json.replace(json.find(from), from.size(), to);
  json.resize((json.size() + 3) / 4 * 4, ' ');
  const std::string rest = glb.substr(20 + jsonLength);
  const auto le32 = [](std::size_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return std::string(reinterpret_cast<const char*>(&u), 4);
  };
  return glb.substr(0, 8) + le32(20 + json.size() + rest.size()) + le32(json.size()) + "JSON" + json + rest;
}

// Copies the matching objects in dump order. No match gives an empty list, so callers check for
// that first: a loop over nothing would pass without testing anything.
std::vector<json> ObjectsOf(const json& dump, const std::string& cellType) {
  std::vector<json> found;
  for (const json& o : dump["objects"])
    if (o["cellType"] == cellType) found.push_back(o);
  return found;
}

TEST_F(AssetManifestTest, TheGlbBlockBuildsTheWallsOfAMeshMapAndSetsTheMeasuredWallHeight) {
  const fs::path settings = dir_ / "pack" / "meshes3d.settings.json";
  // The settings go beside the manifest because a relative asset path may not leave the settings'
  // folder.
  fs::copy_file(kFixtures / "meshes3d.settings.json", settings);
  const json dump = Dump(settings);
  const auto walls = ObjectsOf(dump, "CorridorWall");
  ASSERT_FALSE(walls.empty());
  for (const json& wall : walls) EXPECT_EQ(wall["template"], "My/Blocks/MossBlock");
  // The block is 2 high: the measured wall height lifts the ceilings by 2.
  const auto ceilings = ObjectsOf(dump, "CorridorCeiling");
  ASSERT_FALSE(ceilings.empty());
  for (const json& ceiling : ceilings) EXPECT_FLOAT_EQ(ceiling["position"][1].get<float>(), 2.0f);

  const tinygltf::Model model = Export(settings);
  int blocks = 0;
  for (const tinygltf::Node& node : model.nodes) {
    if (node.name != "CorridorWall") continue;
    ++blocks;
    // tinygltf uses -1 for a node without a mesh. This is an assertion that stops the test, since
    // the value is used as an index next.
    ASSERT_GE(node.mesh, 0);
    const tinygltf::Primitive& p = model.meshes[static_cast<std::size_t>(node.mesh)].primitives[0];
    EXPECT_EQ(model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))].count, 24u);
    const tinygltf::Material& m = model.materials.at(static_cast<std::size_t>(p.material));
    // Index 0 is a valid texture and -1 means none, so this shows that the block's material kept
    // its texture.
    EXPECT_GE(m.pbrMetallicRoughness.baseColorTexture.index, 0);
  }
  // Ties the two commands together: each wall in the dump has to appear as one node in the export,
  // so both runs must build the same number of walls.
  EXPECT_EQ(blocks, static_cast<int>(walls.size()));
}

TEST_F(AssetManifestTest, ThePngTileTexturesTheQuadsAndSpritesOfFlatMaps) {
  for (const char* name : {"sprites3d", "sprites2d"}) {
    // The same file name serves as source and target, for example sprites3d.settings.json. Both
    // rounds share one pack folder.
    const fs::path settings = dir_ / "pack" / (std::string(name) + ".settings.json");
    fs::copy_file(kFixtures / settings.filename(), settings);
    const json dump = Dump(settings);
    const auto floors = ObjectsOf(dump, "CorridorFloor");
    ASSERT_FALSE(floors.empty()) << name;
    // Textures are named by their resource path, sprites by their name (the path's last part).
    for (const json& floor : floors)
      EXPECT_EQ(floor["template"], std::string(name) == "sprites3d" ? "My/Textures/Moss" : "MossTile")
          << name;
    const tinygltf::Model model = Export(settings);
    // Either name is accepted in both rounds: Moss is the last part of the texture's resource
    // path, MossTile the name of the sprite.
    bool found = false;
    for (const tinygltf::Image& image : model.images)
      found = found || image.name == "Moss" || image.name == "MossTile";
    EXPECT_TRUE(found) << name;
  }
}

// One manifest that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct RefusalCase {
  const char* name;
  // Written to pack/own-assets.json (or, with "settings:", the settings' "assets" value).
  const char* manifest;
  const char* file;     // the file named in the message
  const char* message;  // what the message says
};

const RefusalCase kRefusals[] = {
    {"ParentFolder", R"({"textures": {"My/T": "../moss.png"}})", "own-assets.json", "leaves the folder"},
    {"AbsolutePath", R"({"textures": {"My/T": "/etc/hostname"}})", "own-assets.json", "absolute path"},
    {"NotAPng", R"({"textures": {"My/T": "own-assets.json"}})", "own-assets.json", "not a PNG"},
    {"MissingFile", R"({"sprites": {"My/S": "nothing.png"}})", "nothing.png", "does not exist"},
    {"TemplateNotGlb", R"({"templates": {"My/B": "moss.png"}})", "own-assets.json", "not a .glb"},
    {"BrokenGlb", R"({"templates": {"My/B": "broken.glb"}})", "broken.glb",
     "cannot be used as an object template"},
    {"BuiltInFolder", R"({"textures": {"Korvane_Resources/Shared/Textures/X": "moss.png"}})",
     "own-assets.json", "built-in assets"},
    {"UnknownSection", R"({"meshes": {}})", "own-assets.json", "meshes"},
    {"NotJson", R"({"textures": )", "own-assets.json", "not valid JSON"},
    {"BadPixelsPerUnit", R"({"sprites": {"My/S": {"file": "moss.png", "pixelsPerUnit": -1}}})",
     "own-assets.json", "pixelsPerUnit"},
    {"GlbWithAnOutsidePicture", R"({"templates": {"My/B": "outside.glb"}})", "outside.glb",
     "image 0 refers to the outside file \"moss.png\""},
    {"GlbWithABufferOfOneByte", R"({"templates": {"My/B": "tiny-buffer.glb"}})", "tiny-buffer.glb",
     "byteLength of 1 is too small"},
    {"PngThatInflatesTooLong", R"({"sprites": {"My/S": "long.png"}})", "long.png",
     "inflates to more than the 1040 bytes that 16 x 16 pixels need"},
    {"PngWithAnEndlessChunk", R"({"textures": {"My/T": "endless.png"}})", "endless.png",
     "damaged PNG: a chunk of 4294967295 bytes"},
    {"SettingsLeaveTheirFolder", "settings:../pack/own-assets.json", "settings.json", "leaves the folder"},
    {"NoManifest", "settings:missing.json", "missing.json", "does not exist"},
};

// Inherits the fixture's SetUp, so each case starts from its own untouched copy of the pack.
class AssetRefusalTest : public AssetManifestTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AssetRefusalTest, ExitsTwoNamingTheFileAndTheProblem) {
  const RefusalCase& c = GetParam();
  std::string manifest = "own-assets.json";
  if (std::string(c.manifest).starts_with("settings:"))
    manifest = std::string(c.manifest).substr(9);
  else
    Write("pack/own-assets.json", c.manifest);
  // Half a GLB: the header promises more than the file holds.
  std::string glb;
  std::ifstream(kFixtures / "block.glb", std::ios::binary) >> std::noskipws >> glb;
  Write("pack/broken.glb", std::string(glb.data(), glb.size() / 2));
  Write("pack/outside.glb", BlockWith(R"("bufferView":4,"mimeType":"image/png")", R"("uri":"moss.png")"));
  Write("pack/tiny-buffer.glb",
        BlockWith(R"("buffers":[{"byteLength":936}])", R"("buffers":[{"byteLength":1}])"));
  Write("pack/long.png", engine::testing::PlainRgbaPng(16, 16, 1));
  const std::string moss = FixtureBytes("moss.png");
  Write("pack/endless.png", moss.substr(0, 33) + std::string("\xff\xff\xff\xffIDAT", 8) + moss.substr(41));
  const fs::path settings =
      Write("pack/settings.json", json{{"assets", manifest},
                                       {"generator", {{"MapWidth", 2}, {"MapHeight", 2}}},
                                       {"virtualMapGenerator", {{"kind", "Digging"}}}}
                                      .dump());
  Dump(settings, kExitBadSettings);
  const std::string message = err_.str();
  EXPECT_NE(message.find(c.file), std::string::npos) << message;
  EXPECT_NE(message.find(c.message), std::string::npos) << message;
  EXPECT_EQ(out_.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetManifestTest, EveryCopyOfAPictureNamedManyTimesCountsAgainstTheBudget) {
  // 256 x 256 pixels: 256 KiB decoded; four copies fill a budget of 1 MiB, a fifth passes it.
  Write("pack/tile.png", engine::testing::PlainRgbaPng(256, 256));
  maxDecodedBytes_ = std::uint64_t{1} << 20;
  for (const int copies : {4, 5}) {
    json textures = json::object();
    for (int i = 0; i < copies; ++i) textures["My/Tile" + std::to_string(i)] = "tile.png";
    Write("pack/own-assets.json", json{{"textures", textures}}.dump());
    const fs::path settings = Write("pack/settings.json", RunSettings("own-assets.json").dump());
    Dump(settings, copies == 4 ? kExitSuccess : kExitBadSettings);
    if (copies == 5) {
      EXPECT_NE(
          err_.str().find("tile.png: cannot be used as a picture once more: its copy passes the budget"),
          std::string::npos)
          << err_.str();
      EXPECT_NE(err_.str().find("--max-asset-mib raises the budget of 1 MiB"), std::string::npos)
          << err_.str();
    }
  }
}

TEST_F(AssetManifestTest, APictureLargerThanTheBudgetIsRefusedBeforeItIsDecoded) {
  // A file of 23 kB whose 8192 x 8192 pixels would take 256 MiB.
  Write("pack/huge.png", engine::testing::PngWithData(8192, 8192, engine::testing::ZlibZeros(1000)));
  Write("pack/own-assets.json", R"({"textures": {"My/Huge": "huge.png"}})");
  const fs::path settings = Write("pack/settings.json", R"({"assets": "own-assets.json"})");
  maxDecodedBytes_ = std::uint64_t{128} << 20;
  Dump(settings, kExitBadSettings);
  EXPECT_NE(
      err_.str().find("huge.png: cannot be used as a picture: its 8192 x 8192 pixels take 256 MiB decoded"),
      std::string::npos)
      << err_.str();
  EXPECT_NE(err_.str().find("--max-asset-mib"), std::string::npos) << err_.str();
}

TEST_F(AssetManifestTest, ATemplateNamedTwiceIsImportedOnceUnderEachName) {
  Write(
      "pack/own-assets.json",
      R"({"templates": {"My/A/Block": "block.glb", "My/B/Block": "block.glb", "My/C/Other": "block.glb"}})");
  const fs::path settings = Write("pack/settings.json", RunSettings("own-assets.json").dump());
  Dump(settings);
  const auto a = engine::Resources::Load<engine::ObjectTemplate>("My/A/Block");
  const auto b = engine::Resources::Load<engine::ObjectTemplate>("My/B/Block");
  const auto c = engine::Resources::Load<engine::ObjectTemplate>("My/C/Other");
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  // The same name shares the decoded mesh; another name has its own copy, named after it.
  const auto meshOf = [](const engine::ObjectTemplate& t) {
    return t.root().GetComponent<engine::MeshFilter>()->sharedMesh;
  };
  EXPECT_EQ(meshOf(*a), meshOf(*b));
  EXPECT_EQ(meshOf(*c)->name, "Other");
  EXPECT_EQ(meshOf(*c)->indices, meshOf(*a)->indices);
  EXPECT_EQ(c->root().GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "Other");
}

TEST_F(AssetManifestTest, AbsolutePathsAreAcceptedOnlyWhenAllowed) {
  // Two absolute paths are in play: the manifest names its PNG by one, and the settings, which lie
  // in another folder, name the manifest by another.
  Write("pack/own-assets.json",
        json{{"textures", {{"My/Absolute", (dir_ / "pack" / "moss.png").string()}}}}.dump());
  // My/Absolute is the only corridor floor choice listed, so a floor in the dump shows that the
  // texture was taken from the manifest. The fixed seed keeps the map the same on each run.
  const json settings = {
      {"assets", (dir_ / "pack" / "own-assets.json").string()},
      {"generator", {{"MapWidth", 2}, {"MapHeight", 2}, {"seed", 1}, {"useSeed", true}}},
      {"virtualMapGenerator", {{"kind", "Digging"}, {"createStartAndEnd", true}}},
      {"interpreter", {{"kind", "TileMap"}}},
      {"physicalMap", {{"kind", "Sprites3D"}, {"corridorFloorVariations", {{{"choice", "My/Absolute"}}}}}}};
  const fs::path file = Write("elsewhere/settings.json", settings.dump());
  // The same settings file runs twice and only the option differs, so the option alone decides
  // between refusal and success. The refusal has to tell the user which flag to pass.
  Dump(file, kExitBadSettings);
  EXPECT_NE(err_.str().find("--allow-absolute-asset-paths"), std::string::npos) << err_.str();
  const json dump = Dump(file, kExitSuccess, /*allowAbsolute=*/true);
  ASSERT_FALSE(ObjectsOf(dump, "CorridorFloor").empty());
  EXPECT_EQ(ObjectsOf(dump, "CorridorFloor")[0]["template"], "My/Absolute");
}

TEST_F(AssetManifestTest, ALinkInsideTheFolderThatPointsOutsideIsRefused) {
  // The content is no PNG either, yet the expected message is about the place, so the link has to
  // be reported before the content.
  Write("outside/secret.png", "x");
  // The name link.png looks like a plain file inside the pack. Only following the link shows that
  // it leads elsewhere, which a check of the path's text would miss.
  fs::create_symlink(dir_ / "outside" / "secret.png", dir_ / "pack" / "link.png");
  Write("pack/own-assets.json", R"({"textures": {"My/T": "link.png"}})");
  const fs::path settings = Write("pack/settings.json", R"({"assets": "own-assets.json"})");
  Dump(settings, kExitBadSettings);
  EXPECT_NE(err_.str().find("leads outside the folder"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace korvane_tool
