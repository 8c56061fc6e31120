// The korvane executable as its users run it: usage errors, standard streams, seeds, limits,
// deadlines and outputs that are all or nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/tool_cli/korvane_run_fixture.h"

namespace {

namespace fs = std::filesystem;

using korvane_cli_test::Read;
using korvane_cli_test::Result;

class KorvaneCliTest : public korvane_cli_test::KorvaneRunFixture {
 protected:
  // Lists the test folder with dot files included, sorted because a directory iterator promises no
  // order. The fixture removes its captured output streams after a run, so an exact comparison
  // with this list shows just what the program and the test left behind.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The text must end with two closing braces, the last one closing the root object: some tests
// insert further sections just before that final character.
const char* kSmall =
    R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true}})";

// Counts newline characters, so a last line without a newline is not counted. A result of 1 means
// one properly ended line.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(KorvaneCliTest, EveryUsageErrorExitsTwoWithOneLineAndAPointerToHelp) {
  Write("s.json", kSmall);
  const char* cases[] = {
      "frobnicate",
      "generate",
      "generate s.json --dump nope",
      "generate s.json --bogus",
      "generate s.json --seed abc",
      "generate s.json --seed 99999999999",
      "generate s.json --seed 4294967296",
      "generate s.json --seed -2147483649",
      "generate s.json --max-floor-positions 0",
      "generate s.json --max-floor-positions 1073741825",
      "export s.json --gltf x.glb --max-floor-positions abc",
      "batch s.json --seeds 1..3 --max-floor-positions -5",
      "serve --max-floor-positions 0",
      "generate s.json --dump virtual --ascii",
      "generate s.json --png p.png --scale 0",
      "generate s.json --png p.png --scale 65",
      "generate s.json --png p.png --scale two",
      "generate s.json --scale 4",
      "batch s.json --seeds 1..3 --out d --png --scale 0",
      "generate s.json --max-seconds -1",
      "export s.json",
      "export s.json --gpu-instancing",
      "export s.json --gltf x.glb --gpu-instancing=maybe",
      "generate s.json --gpu-instancing",
      "batch s.json",
      "batch s.json --seeds 5..1",
      "batch s.json --seeds 1-5",
      "batch s.json --seeds 1..3 --jobs 0",
      "batch s.json --seeds 1..3 --png",
  };
  for (const char* args : cases) {
    const Result r = Korvane(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
    EXPECT_EQ(Lines(r.err), 1) << args << "\n" << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST_F(KorvaneCliTest, GpuInstancingExportsTheCompactForm) {
  // Puts the sections between the last two braces, which makes them members of the root object.
  // Both temporary strings hold the same text, so the size of one gives a valid position in the
  // other.
  Write("s.json", std::string(kSmall).insert(std::string(kSmall).size() - 1,
                                             R"(, "interpreter": {"kind": "Standard"},
  "physicalMap": {"kind": "Meshes3D"})"));
  const Result nodes = Korvane("export s.json --gltf -");
  const Result instanced = Korvane("export s.json --gltf - --gpu-instancing");
  ASSERT_EQ(nodes.status, 0) << nodes.err;
  ASSERT_EQ(instanced.status, 0) << instanced.err;
  // A binary glTF file starts with these four bytes. Its JSON part is stored as plain text, which
  // is why the searches below can look for extension and attribute names in the raw output.
  EXPECT_EQ(instanced.out.substr(0, 4), "glTF");
  EXPECT_EQ(nodes.out.find("EXT_mesh_gpu_instancing"), std::string::npos);
  EXPECT_NE(instanced.out.find("\"extensionsUsed\":[\"EXT_mesh_gpu_instancing\"]"), std::string::npos);
  EXPECT_NE(instanced.out.find("\"_CELLTYPE\""), std::string::npos);
  EXPECT_LT(instanced.out.size(), nodes.out.size());
  EXPECT_NE(Korvane("export --help").out.find("--gpu-instancing"), std::string::npos);
}

TEST_F(KorvaneCliTest, NoArgumentsPrintsUsageToStandardErrorAndExitsTwo) {
  const Result r = Korvane("");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("generate"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("batch"), std::string::npos) << r.err;
  EXPECT_EQ(Korvane("--help").status, 0);
}

TEST_F(KorvaneCliTest, DashIsStandardInputForTheSettingsAndStandardOutputForTheOutputs) {
  const fs::path settings = Write("s.json", kSmall);
  const Result fromFile = Korvane("generate s.json --dump virtual");
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  // The second argument is the file the fixture redirects into standard input, so the program gets
  // the same settings without being told their path.
  const Result fromInput = Korvane("generate - --dump virtual", settings.string());
  EXPECT_EQ(fromInput.status, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, fromFile.out);
  const Result out = Korvane("generate s.json --dump virtual --out -");
  EXPECT_EQ(out.out, fromFile.out);
  const Result png = Korvane("generate s.json --png -");
  EXPECT_EQ(png.status, 0) << png.err;
  // These are the eight bytes of the PNG signature. The carriage return and line feed in it would
  // expose an output stream that translates line ends.
  EXPECT_EQ(png.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(Files(), std::vector<std::string>{"s.json"});  // no file named "-"
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& bytes) {
  if (bytes.size() < 24) return {-1, -1};
  const auto word = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {word(16), word(20)};
}

TEST_F(KorvaneCliTest, ScaleSetsThePixelsOfEachCellAndLegendAddsAStripBelow) {
  // 4 x 3 floor positions: a grid of 9 x 7 cells, in a frame of the same size at every scale.
  Write("s.json", kSmall);
  const auto size = [&](const std::string& args) {
    const Result r = Korvane("generate s.json --png p.png " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return PngSize(Read(dir_ / "p.png"));
  };
  const auto one = size("--scale 1");
  const auto three = size("--scale 3");
  EXPECT_EQ(three.first - one.first, 9 * 2);
  EXPECT_EQ(three.second - one.second, 7 * 2);
  // By default a storey is about 1000 pixels wide, here as wide as the largest scale makes it.
  const auto byDefault = size("");
  EXPECT_EQ(byDefault.first - one.first, 9 * 63);
  EXPECT_EQ(size("--scale 64"), byDefault);
  // The legend keeps the picture's width (it fits) and adds rows below.
  const auto withLegend = size("--scale 3 --legend");
  EXPECT_GE(withLegend.first, three.first);
  EXPECT_GT(withLegend.second, three.second + 20);
  // The interpreted picture takes the scale too.
  Write("i.json", R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 5, "useSeed": true},
      "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "Standard"},
      "physicalMap": {"kind": "Meshes3D"}})");
  const auto interpreted = [&](const std::string& args) {
    const Result r = Korvane("generate i.json --dump interpreted --out d.json --png p.png " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return PngSize(Read(dir_ / "p.png"));
  };
  EXPECT_EQ(interpreted("--scale 5").first - interpreted("--scale 4").first, 9);
  EXPECT_GT(interpreted("--scale 4 --legend").second, interpreted("--scale 4").second + 20);
}

TEST_F(KorvaneCliTest, LegendOnABuiltTilePictureIsRefusedWithAReason) {
  Write("t.json", R"({"generator": {"MapWidth": 2, "MapHeight": 2, "seed": 7, "useSeed": true},
      "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "TileMap"},
      "physicalMap": {"kind": "Sprites2D"}})");
  const Result r = Korvane("generate t.json --dump built --out d.json --png p.png --legend");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--legend cannot be used with --dump built of a Sprites2D map"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "p.png"));
  EXPECT_FALSE(fs::exists(dir_ / "d.json"));
  const Result batch = Korvane("batch t.json --seeds 1..2 --out files --dump built --png --legend");
  EXPECT_EQ(batch.status, 2);
  EXPECT_NE(batch.err.find("--legend cannot be used"), std::string::npos) << batch.err;
  EXPECT_EQ(Korvane("generate t.json --dump built --out d.json --png p.png").status, 0);
}

TEST_F(KorvaneCliTest, SeedReplacesTheFilesSeed) {
  Write("s.json", kSmall);
  const Result r = Korvane("generate s.json --seed 9");
  ASSERT_EQ(r.status, 0) << r.err;
  // The newline belongs to the search text: without it a summary with seed 90 would match too.
  EXPECT_NE(r.out.find(", seed 9\n"), std::string::npos) << r.out;
  EXPECT_EQ(Korvane("generate s.json --seed 9 --dump virtual").out,
            Korvane("generate s.json --seed 9 --dump virtual").out);
  // The file's own seed is 5. A dump that differs from it shows that the option reaches the
  // generator and is not merely printed in the summary.
  EXPECT_NE(Korvane("generate s.json --seed 9 --dump virtual").out,
            Korvane("generate s.json --dump virtual").out);
}

// The summary prints seeds unsigned; every printed seed, of a given or a drawn one, feeds back
// through --seed and the settings file's "seed" and gives the same dump.
TEST_F(KorvaneCliTest, PrintedSeedsFeedBack) {
  Write("s.json", kSmall);
  const std::string negative = Korvane("generate s.json --seed -3 --dump virtual").out;
  const Result printed = Korvane("generate s.json --seed -3");
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_NE(printed.out.find(", seed 4294967293\n"), std::string::npos) << printed.out;
  const Result large = Korvane("generate s.json --seed 4294967293 --dump virtual");
  ASSERT_EQ(large.status, 0) << large.err;
  EXPECT_EQ(large.out, negative);
  Write("large.json", R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 4294967293, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true}})");
  EXPECT_EQ(Korvane("generate large.json --dump virtual").out, negative);
  for (const char* edge : {"-2147483648", "2147483648", "4294967295", "-1"}) {
    const Result r = Korvane(std::string("generate s.json --seed ") + edge);
    EXPECT_EQ(r.status, 0) << edge << ": " << r.err;
  }

  // Unseeded: the seed each run drew, printed, makes that run's dump again.
  Write("unseeded.json", R"({"generator": {"MapWidth": 6, "MapHeight": 5},
  "virtualMapGenerator": {"kind": "Digging", "createStartAndEnd": true}})");
  const Result drawn = Korvane("generate unseeded.json --dump virtual");
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const auto dump = nlohmann::json::parse(drawn.out);
  const std::uint32_t seed = dump.at("seed").get<std::uint32_t>();
  EXPECT_EQ(Korvane("generate unseeded.json --dump virtual --seed " + std::to_string(seed)).out, drawn.out);
}

TEST_F(KorvaneCliTest, TheFloorPositionCapIsRaisedByAnOptionItsMessageNames) {
  Write("wide.json", R"({"generator": {"MapWidth": 1100, "MapHeight": 1000, "seed": 1, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "TileMap"},
  "physicalMap": {"kind": "Sprites2D"}})");
  const Result refused = Korvane("generate wide.json");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("more than the limit of 1048576"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--max-floor-positions 1100000"), std::string::npos) << refused.err;
  const Result raised = Korvane("generate wide.json --max-floor-positions 1100000");
  EXPECT_EQ(raised.status, 0) << raised.err;
  EXPECT_NE(raised.out.find("1100 x 1000 floor positions"), std::string::npos) << raised.out;

  // Lowered, the cap refuses what it used to accept, in every command that reads settings.
  Write("s.json", std::string(kSmall).insert(std::string(kSmall).size() - 1,
                                             R"(, "interpreter": {"kind": "Standard"},
  "physicalMap": {"kind": "Meshes3D"})"));
  for (const char* command : {"generate s.json", "export s.json --gltf x.glb", "batch s.json --seeds 1..2"}) {
    fs::remove(dir_ / "x.glb");
    const Result r = Korvane(std::string(command) + " --max-floor-positions 11");
    EXPECT_EQ(r.status, 2) << command << ": " << r.err;
    EXPECT_NE(r.err.find("more than the limit of 11 "), std::string::npos) << command << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "x.glb"));
    const Result accepted = Korvane(std::string(command) + " --max-floor-positions 12");
    EXPECT_EQ(accepted.status, 0) << command << ": " << accepted.err;
    if (std::string(command).starts_with("export")) {
      EXPECT_TRUE(fs::exists(dir_ / "x.glb"));
    }
  }
}

// Standard pieces on the 2D template renderer, which fills its defaults only for the TileMap
// interpreter's: an export used to be a glTF file without a piece, with exit 0 and --quiet
// hiding the only warning.
TEST_F(KorvaneCliTest, ABuildThatPlacesNothingIsNotWrittenAndSaysWhy) {
  Write("misfit.json", R"({"generator": {"MapWidth": 5, "MapHeight": 4, "seed": 2, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "Standard"},
  "physicalMap": {"kind": "Templates2D"}})");
  for (const char* command :
       {"export misfit.json --gltf out.glb -q", "generate misfit.json --dump built --out out.json -q",
        "generate misfit.json --dump built --png out.png -q"}) {
    const Result r = Korvane(command);
    EXPECT_EQ(r.status, 3) << command << ": " << r.err;
    EXPECT_NE(r.err.find("korvane: the build placed no piece: the Standard interpreter handed "),
              std::string::npos)
        << command << ": " << r.err;
    EXPECT_NE(r.err.find("to the Templates2D renderer"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Templates2D fits TileMap"), std::string::npos) << r.err;
    // The renderer's warnings say which list would build each type.
    EXPECT_NE(r.err.find("Fill physicalMap.corridorFloorVariations in the settings to build them."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Files(), std::vector<std::string>{"misfit.json"}) << command;
  }
  // The storeys are still the interpreter's own.
  const Result interpreted = Korvane("generate misfit.json --dump interpreted -q");
  EXPECT_EQ(interpreted.status, 0) << interpreted.err;

  // A pair that fits, on a map whose only piece is a room floor the section renderers have no
  // default for: no glTF, but the built dump records the empty build, with the warning.
  Write("tiny.json", R"({"generator": {"MapWidth": 1, "MapHeight": 1, "seed": 1, "useSeed": true},
  "virtualMapGenerator": {"kind": "BSP", "nSplits": 0}, "interpreter": {"kind": "Section"},
  "physicalMap": {"kind": "TemplateOrientedSections"}})");
  const Result glb = Korvane("export tiny.json --gltf tiny.glb -q");
  EXPECT_EQ(glb.status, 3) << glb.err;
  EXPECT_FALSE(fs::exists(dir_ / "tiny.glb"));
  const Result dump = Korvane("generate tiny.json --dump built --out tiny-built.json -q");
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.err.find("korvane: warning: the build placed no piece"), std::string::npos) << dump.err;
  EXPECT_NE(dump.err.find("the built dump is written all the same"), std::string::npos) << dump.err;
  EXPECT_TRUE(nlohmann::json::parse(Read(dir_ / "tiny-built.json")).at("objects").empty());
}

TEST_F(KorvaneCliTest, SummaryModeChecksEverySectionAndShowsTheWarnings) {
  Write("bad.json",
        R"({"generator": {"MapWidth": 4, "MapHeight": 3}, "virtualMapGenerator": {"kind": "Digging"},
  "interpreter": {"kind": "Standard"},
  "physicalMap": {"kind": "Meshes3D", "rockVariations": [{"choice": "No/Such/Template"}]}})");
  // The unknown template sits in the physicalMap section. The summary and the ASCII drawing must
  // refuse it just like the built dump, and the message names the setting with its index in the
  // list.
  for (const char* args :
       {"generate bad.json", "generate bad.json --ascii", "generate bad.json --dump built"}) {
    const Result r = Korvane(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("physicalMap.rockVariations[0].choice"), std::string::npos) << r.err;
  }
  // Fractions outside 0 to 1 are clamped with a warning.
  Write(
      "warn.json",
      R"({"generator": {"MapWidth": 8, "MapHeight": 8, "useSeed": true}, "virtualMapGenerator": {"kind": "BSP", "roomSizeMaxRange": 2}})");
  const Result normal = Korvane("generate warn.json");
  EXPECT_EQ(normal.status, 0) << normal.err;
  EXPECT_NE(normal.err.find("warning: "), std::string::npos) << normal.err;
  const Result quiet = Korvane("generate warn.json --quiet");
  EXPECT_EQ(quiet.err, "");
  // The option --quiet removes the warnings from standard error and must leave standard output as
  // it was.
  EXPECT_EQ(quiet.out, normal.out);
  // Information lines only with --verbose.
  Write(
      "timed.json",
      R"({"generator": {"MapWidth": 4, "MapHeight": 3, "printTimings": true}, "virtualMapGenerator": {"kind": "Digging"},
  "interpreter": {"kind": "Standard"}, "physicalMap": {"kind": "Meshes3D"}})");
  EXPECT_EQ(Korvane("generate timed.json --dump built --out d.json").err, "");
  // Searching backwards from position 0 can match only at the very start, so the result 0 means
  // that the information line comes first.
  EXPECT_EQ(
      Korvane("generate timed.json --dump built --out d.json --verbose").err.rfind("info: Generated in ", 0),
      0u);
}

TEST_F(KorvaneCliTest, HostileSettingsAreRefusedWithTwoNeverACrashOrAnEndlessRead) {
  // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308, so the refusal
  // has to come from reading the number.
  Write("huge.json", R"({"generator": {"MapWidth": 1e400}})");
  const Result huge = Korvane("generate huge.json");
  EXPECT_EQ(huge.status, 2) << huge.err;
  EXPECT_NE(huge.err.find("generator.MapWidth"), std::string::npos) << huge.err;
  // This device delivers bytes without end, so the run can only finish if reading stops at the
  // size limit.
  const Result zero = Korvane("generate /dev/zero");
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("/dev/zero: is larger than the limit of 16 MiB"), std::string::npos) << zero.err;
  // 2147483647 is the largest 32-bit int, so adding even 1 to it would overflow. The value must be
  // refused before any room is sized, and no output file may appear.
  Write(
      "rooms.json",
      R"({"generator": {"MapWidth": 8, "MapHeight": 8}, "virtualMapGenerator": {"kind": "Digging", "createRooms": true, "maxRoomWidth": 2147483647}})");
  const Result rooms = Korvane("generate rooms.json --dump virtual --out d.json");
  EXPECT_EQ(rooms.status, 2);
  EXPECT_NE(rooms.err.find("virtualMapGenerator.maxRoomWidth"), std::string::npos) << rooms.err;
  EXPECT_FALSE(fs::exists(dir_ / "d.json"));
}

TEST_F(KorvaneCliTest, MaxSecondsStopsALongGenerationWithThreeAndWritesNothing) {
  Write("long.json",
        R"({"generator": {"MapWidth": 1024, "MapHeight": 1024, "seed": 1, "useSeed": true},
  "virtualMapGenerator": {"kind": "Digging", "sparsenessModifier": 50}})");
  // The steady clock does not jump when the system time is changed, so the measured duration is
  // reliable.
  const auto started = std::chrono::steady_clock::now();
  const Result r = Korvane("generate long.json --dump virtual --out d.json --png p.png --max-seconds 0.3");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("--max-seconds"), std::string::npos) << r.err;
  // Neither of the two requested outputs nor a temporary file may remain beside the settings.
  EXPECT_EQ(Files(), std::vector<std::string>{"long.json"});
  // The bound is far above the limit of 0.3 s, which leaves room for slow machines and still
  // catches a run that ignores its deadline.
  EXPECT_LT(seconds, 30.0);
}

TEST_F(KorvaneCliTest, OutputsAreAllOrNothing) {
  Write("s.json", kSmall);
  // The first output could be written, but the folder of the second does not exist. The failure of
  // one must hold back the other, and it gives status 1, unlike the 2 of usage errors and the 3 of
  // a deadline.
  const Result r = Korvane("generate s.json --png a.png --out missing/dir/x");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing/dir/x"), std::string::npos) << r.err;
  EXPECT_EQ(Files(), std::vector<std::string>{"s.json"});
}

TEST_F(KorvaneCliTest, SpecialFilesAreWrittenDirectlyAndLinksAreWrittenThrough) {
  Write("s.json", kSmall);
  // A device stays a device.
  EXPECT_EQ(Korvane("generate s.json --out /dev/null").status, 0);
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // A FIFO stays a FIFO and its reader gets the text.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // The reader starts in the background first, since opening a FIFO for writing normally blocks
  // until someone reads. The timeouts of 60 s keep either side from hanging the test when the
  // other never opens it.
  const std::string reader = "cd '" + dir_.string() +
                             "' && (timeout 60 cat fifo > got.txt &) && timeout 60 '" + KORVANE_EXECUTABLE +
                             "' generate s.json --out fifo";
  EXPECT_EQ(std::system(reader.c_str()), 0);
  // The background reader may finish after the shell has returned, so its file is polled for up to
  // 100 x 20 ms, which is 2 s.
  for (int i = 0; i < 100 && Read(dir_ / "got.txt").empty(); ++i) ::usleep(20000);
  // Here lstat looks at the entry itself. Output that was written to a temporary file and renamed
  // over the name would have left a regular file.
  ASSERT_EQ(::lstat((dir_ / "fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  const std::string summary = Korvane("generate s.json").out;
  EXPECT_EQ(Read(dir_ / "got.txt"), summary);
  // A symbolic link stays a link; the file it points at gets the text.
  Write("real.txt", "old");
  // The target is relative, so it is resolved from the folder of the link and not from the working
  // directory of the test.
  fs::create_symlink("real.txt", dir_ / "link.txt");
  EXPECT_EQ(Korvane("generate s.json --out link.txt").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(Read(dir_ / "real.txt"), summary);
}

TEST_F(KorvaneCliTest, TemporaryFilesOfDeadProcessesAreCleanedByTheNextRun) {
  Write("s.json", kSmall);
  // 999999999 is above any process id the kernel hands out; the test's own process is alive.
  Write(".d.json.korvane-tmp-999999999-abc123", "left by a killed run");
  // The number after "tmp-" is the process id of the owner. With the id of the running test, this
  // file must survive the cleaning, while the one above must go.
  const std::string alive = ".d.json.korvane-tmp-" + std::to_string(::getpid()) + "-xyz";
  Write(alive, "another run's file in progress");
  EXPECT_EQ(Korvane("generate s.json --out d.json").status, 0);
  // The dot sorts before letters, so the surviving temporary file comes first in the sorted list.
  EXPECT_EQ(Files(), (std::vector<std::string>{alive, "d.json", "s.json"}));
}

TEST_F(KorvaneCliTest, TheProgressBarIsDrawnOnlyOnATerminal) {
  Write("s.json", kSmall);
  const Result plain = Korvane("generate s.json");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");  // not a terminal: nothing but warnings, and this run has none
  // script(1) gives the run a terminal; its output mixes both streams.
  const std::string command = "cd '" + dir_.string() +
                              "' && script -qec \"'" KORVANE_EXECUTABLE
                              "' generate s.json ARGS\" /dev/null > .terminal 2>&1";
  const auto onTerminal = [&](const std::string& args) {
    std::string c = command;
    c.replace(c.find("ARGS"), 4, args);
    EXPECT_EQ(std::system(c.c_str()), 0) << c;
    return Read(dir_ / ".terminal");
  };
  const std::string drawn = onTerminal("");
  EXPECT_NE(drawn.find("korvane: ["), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("% "), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("digging storey 1 of 1"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find(" s"), std::string::npos) << drawn;
  EXPECT_EQ(onTerminal("--quiet").find("korvane: ["), std::string::npos);
  // A driver run names the storey it builds.
  Write("s.json", std::string(kSmall).insert(std::string(kSmall).size() - 1,
                                             R"(, "interpreter": {"kind": "Standard"},
  "physicalMap": {"kind": "Meshes3D"})"));
  const std::string building = onTerminal("--dump built --out d.json");
  EXPECT_NE(building.find("building storey 1 of 1"), std::string::npos) << building;
}

TEST_F(KorvaneCliTest, ReferenceAndSchemaCommands) {
  const Result reference = Korvane("reference");
  EXPECT_EQ(reference.status, 0);
  // The reference is printed as a Markdown table, so a setting shows up as a cell between bars.
  EXPECT_NE(reference.out.find("| `nSplits` |"), std::string::npos);
  const Result schema = Korvane("schema");
  EXPECT_EQ(schema.status, 0);
  EXPECT_EQ(nlohmann::json::parse(schema.out).at("format"), "korvane-settings-schema/1");
}

}  // namespace
