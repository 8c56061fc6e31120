// "korvane assets export": the built-in assets as files that load back, and settings that build
// with them the dungeons of the built-ins; and a missing asset file reported by its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

namespace fs = std::filesystem;

using korvane_cli_test::Read;
using korvane_cli_test::Result;
using nlohmann::json;

class KorvaneAssetsTest : public korvane_cli_test::KorvaneRunFixture {};

bool NamesAnExportedAsset(const json& value) {
  if (value.is_string()) return value.get<std::string>().rfind("MyAssets/", 0) == 0;
  return value.is_array() && !value.empty() && value[0].is_object() &&
         NamesAnExportedAsset(value[0]["choice"]);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(KorvaneAssetsTest, ExportedAssetsBuildTheDungeonsOfTheBuiltIns) {
  const Result exported = Korvane("assets export out");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const json manifest = json::parse(Read(dir_ / "out" / "assets.json"));
  EXPECT_GT(manifest["templates"].size(), 100u);
  EXPECT_EQ(manifest["textures"].size(), 32u);
  EXPECT_EQ(manifest["sprites"].size(), 32u);
  for (const char* section : {"templates", "textures", "sprites"}) {
    for (const auto& [path, file] : manifest[section].items()) {
      const std::string name = file.is_object() ? file["file"].get<std::string>() : file.get<std::string>();
      EXPECT_TRUE(fs::is_regular_file(dir_ / "out" / name)) << name;
    }
  }
  // The bare tile of the 2D sprite renderer draws nothing, so it cannot be an imported template.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "out" / "templates" / "2D" / "2DSpriteTemplate.glb"));
  EXPECT_FALSE(manifest["templates"].contains("MyAssets/2D/2DSpriteTemplate"));
  EXPECT_NE(exported.out.find("not in assets.json: templates/2D/2DSpriteTemplate.glb"), std::string::npos);

  std::size_t examples = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
    const std::string file = entry.path().filename().string();
    if (file.size() < 14 || file.substr(file.size() - 14) != ".settings.json") continue;
    SCOPED_TRACE(file);
    ++examples;
    // The same settings without the exported assets: the renderer fills its built-in defaults.
    json builtIn = json::parse(Read(entry.path()));
    EXPECT_EQ(builtIn["assets"], "assets.json");
    builtIn.erase("assets");
    json& physicalMap = builtIn["physicalMap"];
    std::size_t named = 0;
    for (auto it = physicalMap.begin(); it != physicalMap.end();) {
      if (NamesAnExportedAsset(*it)) {
        it = physicalMap.erase(it);
        ++named;
      } else {
        ++it;
      }
    }
    EXPECT_GE(named, 3u);
    if (physicalMap["kind"] == "Templates2D") {
      for (const char* size : {"manualTileSizes", "tileSize", "columnSize", "wallSize"})
        physicalMap.erase(size);
    }
    Write("built-in.json", builtIn.dump());

    const Result own = Korvane("generate out/" + file + " --dump built --out own.json");
    ASSERT_EQ(own.status, 0) << own.err;
    const Result builtInRun = Korvane("generate built-in.json --dump built --out built-in-dump.json");
    ASSERT_EQ(builtInRun.status, 0) << builtInRun.err;
    const std::string ownDump = Read(dir_ / "own.json");
    EXPECT_NE(ownDump.find("\"objects\""), std::string::npos);
    EXPECT_EQ(Replaced(ownDump, "MyAssets/", "Korvane_Resources/"), Read(dir_ / "built-in-dump.json"));
  }
  EXPECT_EQ(examples, 7u);
}

TEST_F(KorvaneAssetsTest, ExportIntoAFileIsRefused) {
  Write("taken", "");
  const Result r = Korvane("assets export taken");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("taken: exists and is not a folder"), std::string::npos) << r.err;
  const Result usage = Korvane("assets");
  EXPECT_EQ(usage.status, 2);
}

// A manifest beside the settings in the folder the tool runs in, naming files that do not exist:
// each is reported as missing, by its name (it was once taken for a path leading outside).
TEST_F(KorvaneAssetsTest, AMissingAssetFileIsNamed) {
  Write("settings.json", R"({"assets": "own.json", "physicalMap": {"kind": "Meshes3D"}})");
  const struct {
    const char* manifest;
    const char* message;
  } cases[] = {
      {R"({"templates": {"My/Block": "missing.glb"}})", "missing.glb: the template file does not exist"},
      {R"({"templates": {"My/Block": "no/such/folder/block.glb"}})",
       "no/such/folder/block.glb: the template file does not exist"},
      {R"({"textures": {"My/Moss": "moss.png"}})", "moss.png: the picture does not exist"},
  };
  for (const auto& c : cases) {
    Write("own.json", c.manifest);
    const Result r = Korvane("generate settings.json");
    EXPECT_EQ(r.status, 2) << c.manifest;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("leads outside"), std::string::npos) << r.err;
  }
  fs::remove(dir_ / "own.json");
  const Result r = Korvane("generate settings.json");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("own.json: the asset manifest does not exist"), std::string::npos) << r.err;
}

}  // namespace
