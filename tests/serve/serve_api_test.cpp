// The workbench server's API over HTTP on a loopback port, with real worker processes of the
// korvane program: what it answers matches what the tool writes, and bad or oversized requests,
// busy clients and slow generations get their own answers.

#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/korvane/export_command.h"
#include "apps/korvane/generate_command.h"
#include "apps/korvane/serve_command.h"
#include "apps/korvane/serve_server.h"
#include "apps/korvane/settings_schema.h"
#include "tests/serve/raw_connection.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;
using korvane_serve_test::BodyOf;
using korvane_serve_test::RawConnection;
using korvane_serve_test::StatusOf;
using nlohmann::json;

// The body of the first test and the settings every server in these tests starts from, since Start
// sets them itself. The seed is fixed, so a run of the tool on the same settings must give the
// same bytes. The asked distance of 90 to 95 cannot be met on 5 by 4 cells, which is what produces
// the warning the first test looks for.
const char* kSmall = R"({
  "generator": {"MapWidth": 5, "MapHeight": 4, "seed": 7, "useSeed": true, "numberOfStoreys": 2,
                "mapDimensionsType": "THREE_DEE", "multiStorey": true},
  "virtualMapGenerator": {"kind": "Digging", "createRooms": false,
                          "minimumDistanceBetweenStartAndEnd": 90, "maximumDistanceBetweenStartAndEnd": 95},
  "interpreter": {"kind": "Standard", "drawDoors": true},
  "physicalMap": {"kind": "Meshes3D"}
})";

// Small settings whose only differences are the size and the seed switch. The size decides how
// long a generation runs: 2 by 2 for a quick one, 160 by 160 for one that must overrun a short
// limit. With useSeed false the seed 3 is not binding and the generator picks its own.
std::string Settings(int width, int height, bool useSeed = true) {
  return R"({"generator": {"MapWidth": )" + std::to_string(width) + R"(, "MapHeight": )" +
         std::to_string(height) + R"(, "seed": 3, "useSeed": )" + (useSeed ? "true" : "false") +
         R"(}, "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "Standard"},
            "physicalMap": {"kind": "Meshes3D"}})";
}

class ServeApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korvane_serve_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (server_) {
      server_->Stop();
      thread_.join();
    }
    fs::remove_all(dir_);
  }

  void Start(WorkbenchOptions options = {}) {
    if (options.workerExecutable.empty()) options.workerExecutable = KORVANE_PROGRAM;
    options.schema = SettingsSchemaJson();
    options.initialSettings = kSmall;
    server_ = std::make_unique<WorkbenchServer>(std::move(options));
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
  }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(120));
    return client;
  }
  httplib::Result Post(const std::string& body) {
    return Client().Post("/api/generate", body, "application/json");
  }
  httplib::Result Get(const std::string& path) { return Client().Get(path); }
  // The answer to bytes sent as they are on a connection of their own.
  std::string Raw(const std::string& request, const std::string& from = "127.0.0.1") {
    RawConnection connection(port_, from);
    EXPECT_TRUE(connection.Connected());
    EXPECT_TRUE(connection.Send(request));
    return connection.ReadAnswer(std::chrono::seconds(30));
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

  // The name may hold a subfolder, which must exist already. Binary mode keeps the bytes as given,
  // and the temporary stream is closed at the end of its statement, so the file is complete when
  // the path is returned.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison and not as an error here.
  std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What "korvane generate FILE [--dump STAGE] [--png]" prints (or, with png, writes).
  std::string Tool(const fs::path& settings, std::optional<std::string> dump, bool png = false) {
    GenerateOptions options;
    options.settingsFile = settings;
    options.dump = std::move(dump);
    // Each picture goes to the same path and replaces the one before, which is why it is read back
    // before this call returns.
    if (png) options.png = dir_ / "tool.png";
    std::ostringstream out;
    std::ostringstream err;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. The
    // same holds in ToolRefusal and PngSize.
    EXPECT_EQ(RunGenerateCommand(options, out, err), kExitSuccess) << err.str();
    return png ? Read(dir_ / "tool.png") : out.str();
  }
  // The tool's message for a refused file, as the server words it (the file called "settings").
  std::string ToolRefusal(const std::string& text) {
    const fs::path file = Write("refused.json", text);
    GenerateOptions options;
    options.settingsFile = file;
    std::ostringstream out;
    std::ostringstream err;
    // The exit code is checked as well, so each message compared with the server's comes from a
    // real refusal of the settings by the tool.
    EXPECT_EQ(RunGenerateCommand(options, out, err), kExitBadSettings);
    std::string message = err.str();
    const std::string path = file.string();
    // The tool knows the text by its file path while the server has no file, so every mention of
    // the path becomes "settings". The search goes on from the place of the last replacement,
    // which cannot match again because the path ends in refused.json.
    for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path, at))
      message.replace(at, path.size(), "settings");
    // Cuts the nine characters of the program's prefix by length. With the newlines at the end
    // gone too, "korvane: settings: reason" would be left as "settings: reason".
    message.erase(0, std::string("korvane: ").size());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
  }

  fs::path dir_;
  // A pointer, so that a test can end one server and start another with different options.
  std::unique_ptr<WorkbenchServer> server_;
  // Must be joined before it is assigned again or destroyed, since std::thread ends the program
  // otherwise.
  std::thread thread_;
  int port_ = 0;
};

// The width and height of a PNG from its header.
std::pair<int, int> PngSize(const std::string& png) {
  // The width is in bytes 16 to 19 and the height in bytes 20 to 23, so 24 bytes are the least
  // that can be read.
  EXPECT_GE(png.size(), 24u);
  // The signature's letters start at byte 1, after a first byte that is not text.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Reads four bytes with the highest first: 0, 0, 1, 44 gives 256 + 44 = 300. The casts to
  // unsigned char keep bytes of 128 and over from turning negative and spoiling the other bits.
  const auto at = [&](std::size_t i) {
    return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
           (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
  };
  return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

TEST_F(ServeApiTest, AGenerationsMetricsAreTheBatchsForItsSeed) {
  Start();
  const auto generated = Post(kSmall);
  ASSERT_TRUE(generated);
  ASSERT_EQ(generated->status, 200) << generated->body;
  const auto summary = nlohmann::ordered_json::parse(generated->body);
  ASSERT_TRUE(summary["metrics"].is_object()) << generated->body;
  const fs::path file = Write("settings.json", kSmall);
  const fs::path printed = dir_ / "batch.jsonl";
  const std::string command = std::string("'") + KORVANE_PROGRAM + "' batch '" + file.string() +
                              "' --seeds 7..7 --metrics all > '" + printed.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto line = nlohmann::ordered_json::parse(Read(printed));
  line.erase("seed");
  // Every metric, by the batch's names and in its order, with the batch's values.
  EXPECT_EQ(summary["metrics"].dump(), line.dump());
  EXPECT_EQ(summary["metrics"]["storeys"], 2);
}

TEST_F(ServeApiTest, AGenerationsFilesAreTheToolsForItsDownloadedSettings) {
  Start();
  const auto generated = Post(kSmall);
  ASSERT_TRUE(generated);
  ASSERT_EQ(generated->status, 200) << generated->body;
  const json summary = json::parse(generated->body);
  const std::string id = summary["id"];
  EXPECT_EQ(summary["seed"], 7);
  ASSERT_TRUE(summary["warnings"].is_array());
  std::size_t warnings = 0;
  for (const auto& line : summary["log"]) warnings += line[0] != "info";
  EXPECT_EQ(summary["warnings"].size(), warnings);
  // No exit is that far from the entrance in so small a map, which the generator warns about.
  ASSERT_FALSE(summary["warnings"].empty());
  EXPECT_EQ(summary["warnings"][0].get<std::string>().rfind("Couldn't find a cell distant", 0), 0u);
  ASSERT_EQ(summary["storeys"].size(), 2u);
  for (const char* stage : {"virtual", "interpreted", "built"})
    EXPECT_TRUE(summary["stages"][stage]["available"]);

  const auto settings = Get("/api/generations/" + id + "/settings");
  ASSERT_EQ(settings->status, 200);
  EXPECT_NE(settings->get_header_value("Content-Disposition").find("korvane-settings-7.json"),
            std::string::npos);
  const fs::path file = Write("downloaded.json", settings->body);

  std::string lines;
  for (const auto& storey : summary["storeys"]) lines += storey["summary"].get<std::string>() + "\n";
  EXPECT_EQ(lines, Tool(file, std::nullopt));
  for (const std::string stage : {"virtual", "interpreted", "built"}) {
    const auto dump = Get("/api/generations/" + id + "/dump?stage=" + stage);
    ASSERT_EQ(dump->status, 200) << dump->body;
    EXPECT_EQ(dump->body, Tool(file, stage)) << stage;
    // Each storey's entrance, where the page's walk starts and its minimap places the walker.
    const json dumped = json::parse(dump->body);
    for (std::size_t storey = 0; storey < 2; ++storey)
      EXPECT_EQ(summary["storeys"][storey]["start"], dumped["storeys"][storey]["start"]) << stage << storey;
    const auto png = Get("/api/generations/" + id + "/png?stage=" + stage);
    ASSERT_EQ(png->status, 200);
    EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(png->body, Tool(file, stage == "virtual" ? std::nullopt : std::optional(stage), true)) << stage;
    // Each storey alone at the same scale: 11 x 9 cells of pixelsPerCell pixels, in the frame.
    const int pixels = summary["pixelsPerCell"];
    const int margin = summary["pictureMargin"];
    for (int storey = 0; storey < 2; ++storey) {
      const auto one =
          Get("/api/generations/" + id + "/png?stage=" + stage + "&storey=" + std::to_string(storey));
      ASSERT_EQ(one->status, 200);
      EXPECT_EQ(PngSize(one->body), std::make_pair(11 * pixels + 2 * margin, 9 * pixels + 2 * margin));
    }
  }
  const auto glb = Get("/api/generations/" + id + "/gltf");
  ASSERT_EQ(glb->status, 200);
  EXPECT_EQ(glb->get_header_value("Content-Type"), "model/gltf-binary");
  ExportOptions exportOptions;
  exportOptions.settingsFile = file;
  exportOptions.gltf = dir_ / "tool.glb";
  std::ostringstream err;
  ASSERT_EQ(RunExportCommand(exportOptions, err), kExitSuccess) << err.str();
  EXPECT_EQ(glb->body, Read(exportOptions.gltf));

  const auto assets = Get("/api/assets");
  ASSERT_EQ(assets->status, 200);
  EXPECT_NE(assets->body.find(
                R"("path":"Korvane_Resources/3D/StandardMap/DefaultCorridorFloor","kinds":["template"])"),
            std::string::npos);
}

TEST_F(ServeApiTest, AFlatMapsBuiltPictureIsTheToolsTilePictureOfEveryStorey) {
  Start();
  const std::string flat = R"({"generator": {"MapWidth": 4, "MapHeight": 3, "seed": 11, "useSeed": true,
                                             "numberOfStoreys": 2},
                               "virtualMapGenerator": {"kind": "Digging"}, "interpreter": {"kind": "TileMap"},
                               "physicalMap": {"kind": "Sprites2D"}})";
  const auto generated = Post(flat);
  ASSERT_EQ(generated->status, 200) << generated->body;
  const json summary = json::parse(generated->body);
  const std::string id = summary["id"];
  // One picture shows all storeys of the built tile map, so it is not offered storey by storey,
  // and asking for storey 0 of it below gets 404 although the whole picture exists.
  EXPECT_FALSE(summary["stages"]["built"]["eachStorey"]);
  EXPECT_TRUE(summary["stages"]["interpreted"]["eachStorey"]);
  const fs::path file = Write("flat.json", Get("/api/generations/" + id + "/settings")->body);
  const auto built = Get("/api/generations/" + id + "/png?stage=built");
  ASSERT_EQ(built->status, 200);
  EXPECT_EQ(built->body, Tool(file, "built", true));
  EXPECT_EQ(Get("/api/generations/" + id + "/png?stage=built&storey=0")->status, 404);
}

TEST_F(ServeApiTest, WithoutLaterStagesOnlyTheVirtualStageIsThere) {
  Start();
  const auto generated = Post(R"({"generator": {"MapWidth": 3, "MapHeight": 3, "seed": 5, "useSeed": true},
                                  "virtualMapGenerator": {"kind": "BSP", "nSplits": 2}})");
  ASSERT_EQ(generated->status, 200) << generated->body;
  const json summary = json::parse(generated->body);
  const std::string id = summary["id"];
  EXPECT_TRUE(summary["stages"]["virtual"]["available"]);
  for (const char* stage : {"interpreted", "built"}) {
    EXPECT_FALSE(summary["stages"][stage]["available"]) << stage;
    EXPECT_NE(summary["stages"][stage]["message"].get<std::string>().find("generation failed"),
              std::string::npos);
  }
  const fs::path file = Write("virtual.json", Get("/api/generations/" + id + "/settings")->body);
  EXPECT_EQ(Get("/api/generations/" + id + "/dump?stage=virtual")->body, Tool(file, "virtual"));
  // The tool refuses the built dump of such settings as the section they lack.
  const auto built = Get("/api/generations/" + id + "/dump?stage=built");
  EXPECT_EQ(built->status, 400) << built->body;
  EXPECT_NE(built->body.find(R"(key \"physicalMap\": missing)"), std::string::npos) << built->body;
  EXPECT_EQ(Get("/api/generations/" + id + "/png?stage=interpreted")->status, 404);
}

TEST_F(ServeApiTest, AClockSeedIsPinnedInTheSettingsThatComeBack) {
  Start();
  const auto generated = Post(Settings(4, 3, false));
  ASSERT_EQ(generated->status, 200) << generated->body;
  const json summary = json::parse(generated->body);
  const std::string id = summary["id"];
  const json settings = json::parse(Get("/api/generations/" + id + "/settings")->body);
  EXPECT_EQ(settings["generator"]["useSeed"], true);
  // The settings hold the seed as a signed number and the summary as an unsigned one. The cast
  // compares the same 32 bits: -1 in the settings equals 4294967295 in the summary.
  EXPECT_EQ(static_cast<std::uint32_t>(settings["generator"]["seed"].get<std::int32_t>()),
            summary["seed"].get<std::uint32_t>());
  // With the seed pinned, the tool must repeat a generation whose seed nobody chose in advance.
  const fs::path file = Write("downloaded.json", settings.dump());
  EXPECT_EQ(Get("/api/generations/" + id + "/dump?stage=built")->body, Tool(file, "built"));
  EXPECT_EQ(Get("/api/generations/" + id + "/dump?stage=virtual")->body, Tool(file, "virtual"));
}

// The server's cap (korvane serve --max-floor-positions) holds in its workers, and the page sees it.
TEST_F(ServeApiTest, TheFloorPositionCapIsTheServersOwn) {
  WorkbenchOptions options;
  options.limits.maxFloorPositions = 12;
  Start(options);
  EXPECT_EQ(json::parse(Get("/api/limits")->body)["maxTotalFloorPositions"], 12);
  const auto fits = Post(Settings(4, 3, true));
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->status, 200) << fits->body;
  const auto beyond = Post(Settings(4, 4, true));
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 400) << beyond->body;
  const json error = json::parse(beyond->body)["error"];
  EXPECT_EQ(error["key"], "generator.MapWidth");
  EXPECT_NE(error["message"].get<std::string>().find("more than the limit of 12 "), std::string::npos)
      << error["message"];
}

// Posts each refused text to the server and gives the same text to the tool. Both must word the
// refusal alike, and the server must also name the key at fault.
TEST_F(ServeApiTest, RefusedSettingsGet400WithTheToolsMessageAndKey) {
  Start();
  struct Case {
    std::string body;
    // Empty when the body as a whole is wrong, being no JSON or no object, so that no single key
    // is to blame.
    std::string key;
  };
  // The two-storey case has a width and height that are each below the refused 4097, but 1024 x
  // 1024 x 2 is 2,097,152 cells, and the number of storeys gets the blame.
  const Case cases[] = {
      {"nope", ""},
      {"[1, 2]", ""},
      {R"({"generator": {"MapWidth": 0}, "virtualMapGenerator": {"kind": "Digging"}})", "generator.MapWidth"},
      {R"({"generator": {"MapWidth": 4097}, "virtualMapGenerator": {"kind": "Digging"}})",
       "generator.MapWidth"},
      {R"({"generator": {"MapWidth": 1024, "MapHeight": 1024, "numberOfStoreys": 2},
           "virtualMapGenerator": {"kind": "Digging"}})",
       "generator.numberOfStoreys"},
      {R"({"generator": {"MapHeight": "8"}, "virtualMapGenerator": {"kind": "Digging"}})",
       "generator.MapHeight"},
      {R"({"bogus": 1})", "bogus"},
      {R"({"virtualMapGenerator": {"kind": "Nope"}})", "virtualMapGenerator.kind"},
      {R"({"virtualMapGenerator": {"kind": "BSP", "nSplits": 21}})", "virtualMapGenerator.nSplits"},
      {R"({"generator": {}})", "virtualMapGenerator"},
  };
  for (const Case& c : cases) {
    const auto answer = Post(c.body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << c.body << "\n" << answer->body;
    const json error = json::parse(answer->body)["error"];
    EXPECT_EQ(error["key"], c.key) << c.body;
    EXPECT_EQ(error["message"], ToolRefusal(c.body)) << c.body;
  }
}

TEST_F(ServeApiTest, OversizedBodiesBadParametersAndUnknownIdsAreRefused) {
  WorkbenchOptions options;
  options.maxSettingsBytes = 1024;
  Start(std::move(options));
  // Valid JSON padded with blanks to 17 + 2000 = 2017 bytes, so the size is what gets it refused.
  const auto large = Post(std::string(R"({"generator": {}})") + std::string(2000, ' '));
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);
  EXPECT_NE(json::parse(large->body)["error"]["message"].get<std::string>().find("1024 bytes"),
            std::string::npos);

  const auto generated = Post(Settings(3, 3));
  ASSERT_EQ(generated->status, 200) << generated->body;
  const std::string id = json::parse(generated->body)["id"];
  // A missing or malformed parameter gives 400. A well-formed request for something that is not
  // there, such as storey 9 or an unknown id, gives 404.
  const struct {
    std::string path;
    int status;
  } cases[] = {
      {"/api/generations/" + id + "/png?stage=bogus", 400},
      {"/api/generations/" + id + "/png", 400},
      {"/api/generations/" + id + "/png?stage=virtual&storey=abc", 400},
      {"/api/generations/" + id + "/png?stage=virtual&storey=-1", 400},
      {"/api/generations/" + id + "/png?stage=virtual&storey=9", 404},
      {"/api/generations/" + id + "/dump?stage=", 400},
      {"/api/generations/g999999/dump?stage=virtual", 404},
      {"/api/generations/g999999", 404},
      {"/api/nothing", 404},
      {"/../../etc/passwd", 404},
  };
  for (const auto& c : cases) {
    const auto answer = Get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, c.status) << c.path << "\n" << answer->body;
    // Unknown paths outside the generations must answer with the same JSON error shape, so a
    // client can read every refusal in one way.
    EXPECT_TRUE(json::parse(answer->body)["error"]["message"].is_string()) << c.path;
  }
}

// Text that is not UTF-8 anywhere in a request used to reach the JSON writer, which threw: outside
// any handler (the 404 answer) that ended the server. Each is refused naming where it was.
TEST_F(ServeApiTest, RequestTextThatIsNotUtf8Gets400NamingWhereItWasAndTheServerGoesOn) {
  Start();
  const auto generated = Post(Settings(3, 3));
  ASSERT_EQ(generated->status, 200) << generated->body;
  const std::string id = json::parse(generated->body)["id"];
  const std::string get = " HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n";
  const std::string settings = "{\"generator\": {},\n \"bogus\xff\": 1}";
  const struct {
    std::string request;
    std::string key;
    std::string messagePart;
  } cases[] = {
      {"GET /%ff" + get + "\r\n", "path", "the request's path \"/\\xFF\" is not valid UTF-8"},
      {"GET /x%c3" + get + "\r\n", "path", "\"/x\\xC3\""},
      {"GET /api/generations/%ff" + get + "\r\n", "path", "is not valid UTF-8"},
      {"GET /%e0%80%af" + get + "\r\n", "path", "is not valid UTF-8"},     // overlong "/"
      {"GET /%ed%a0%80" + get + "\r\n", "path", "is not valid UTF-8"},     // a surrogate
      {"GET /%f4%90%80%80" + get + "\r\n", "path", "is not valid UTF-8"},  // past U+10FFFF
      {"GET /api/generations/" + id + "/png?stage=%ff" + get + "\r\n", "stage",
       "the value of the query parameter \"stage\""},
      {"GET /api/generations/" + id + "/png?stage=virtual&storey=%c3%28" + get + "\r\n", "storey",
       "the value of the query parameter \"storey\""},
      {"GET /api/generations/" + id + "/dump?stage=v%80" + get + "\r\n", "stage", "is not valid UTF-8"},
      {"GET /api/limits?%fe=1" + get + "\r\n", "\\xFE", "the name of the query parameter"},
      {"GET /api/limits" + get + "X-Name: caf\xe9\r\n\r\n", "X-Name", "the value of the header X-Name"},
      {"POST /api/generate" + get + "Content-Type: application/json\r\nContent-Length: " +
           std::to_string(settings.size()) + "\r\n\r\n" + settings,
       "", "the settings are not valid UTF-8 at line 2, column 8"},
  };
  for (const auto& c : cases) {
    const std::string answer = Raw(c.request);
    ASSERT_EQ(StatusOf(answer), 400) << c.request << "\n" << answer;
    const json error = json::parse(BodyOf(answer))["error"];
    EXPECT_EQ(error["key"], c.key) << c.request;
    EXPECT_NE(error["message"].get<std::string>().find(c.messagePart), std::string::npos) << c.request << "\n"
                                                                                          << error["message"];
  }
  // Text that is UTF-8 but no route is shown as it is, control characters escaped.
  const std::string unknown = Raw("GET /caf%c3%a9%01" + get + "\r\n");
  EXPECT_EQ(StatusOf(unknown), 404);
  EXPECT_EQ(json::parse(BodyOf(unknown))["error"]["message"], "nothing at /caf\u00e9\\x01");
  EXPECT_EQ(Get("/api/limits")->status, 200);
}

// Any page in the browser could post settings to the workbench (a text/plain POST needs no
// preflight), and a name rebound to the loopback address could read the answers. Only requests
// for the server's own address, from no other site's page, that post JSON are served.
TEST_F(ServeApiTest, OnlyRequestsForThisServerFromItsOwnPageAreServed) {
  Start();
  const std::string port = std::to_string(port_);
  const std::string settings = Settings(2, 2);
  const auto post = [&](const std::string& headers) {
    return "POST /api/generate HTTP/1.1\r\n" + headers +
           "Content-Length: " + std::to_string(settings.size()) + "\r\nConnection: close\r\n\r\n" + settings;
  };
  const auto get = [&](const std::string& path, const std::string& headers) {
    return "GET " + path + " HTTP/1.1\r\n" + headers + "Connection: close\r\n\r\n";
  };
  const std::string host = "Host: " + Host() + "\r\n";
  const std::string jsonType = "Content-Type: application/json\r\n";
  const struct {
    std::string request;
    int status;
    std::string key;
  } cases[] = {
      {get("/api/limits", host), 200, ""},
      {get("/api/limits", "Host: localhost:" + port + "\r\n"), 200, ""},
      {get("/api/limits", "Host: LocalHost:" + port + "\r\n"), 200, ""},
      {get("/api/limits", "Host: evil.example:" + port + "\r\n"), 421, "Host"},
      {get("/api/limits", "Host: rebound.evil.example\r\n"), 421, "Host"},
      {get("/api/limits", "Host: 127.0.0.1\r\n"), 421, "Host"},
      {get("/api/limits", "Host: 127.0.0.2:" + port + "\r\n"), 421, "Host"},
      {get("/api/limits", "Host: 127.0.0.1:" + std::to_string(port_ + 1) + "\r\n"), 421, "Host"},
      {get("/api/limits", "Host: 127.0.0.1:" + port + ".evil.example\r\n"), 421, "Host"},
      {get("/api/limits", host + host), 421, "Host"},
      {"GET /api/limits HTTP/1.0\r\n\r\n", 400, "Host"},
      {get("/", host + "Origin: http://evil.example\r\n"), 403, "Origin"},
      {get("/api/limits", host + "Origin: null\r\n"), 403, "Origin"},
      {get("/api/limits", host + "Origin: http://localhost:" + port + "\r\n"), 403, "Origin"},
      {get("/api/limits", host + "Origin: https://" + Host() + "\r\n"), 403, "Origin"},
      {get("/api/limits", host + "Origin: http://" + Host() + "\r\n"), 200, ""},
      {get("/api/limits", host + "Origin: http://" + Host() + "\r\nOrigin: http://evil.example\r\n"), 403,
       "Origin"},
      {post(host + "Origin: http://evil.example\r\nContent-Type: text/plain\r\n"), 403, "Origin"},
      {post(host + "Origin: http://evil.example\r\n" + jsonType), 403, "Origin"},
      {post("Host: evil.example:" + port + "\r\n" + jsonType), 421, "Host"},
      {post(host + "Content-Type: text/plain\r\n"), 415, "Content-Type"},
      {post(host + "Content-Type: application/x-www-form-urlencoded\r\n"), 415, "Content-Type"},
      {post(host + "Content-Type: multipart/form-data; boundary=x\r\n"), 415, "Content-Type"},
      {post(host), 415, "Content-Type"},
      {post(host + "Origin: http://" + Host() + "\r\nContent-Type: Application/JSON; charset=utf-8\r\n"), 200,
       ""},
      {"OPTIONS /api/generate HTTP/1.1\r\n" + host +
           "Origin: http://evil.example\r\nAccess-Control-Request-Method: POST\r\nConnection: close\r\n\r\n",
       403, "Origin"},
      {"DELETE /api/generations/x HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 415, "Content-Type"},
  };
  for (const auto& c : cases) {
    const std::string answer = Raw(c.request);
    ASSERT_EQ(StatusOf(answer), c.status) << c.request << "\n" << answer;
    // No answer lets another site's page read it, and none may be taken for another type.
    EXPECT_EQ(answer.find("Access-Control-"), std::string::npos) << c.request;
    EXPECT_NE(answer.find("X-Content-Type-Options: nosniff\r\n"), std::string::npos) << c.request;
    EXPECT_NE(answer.find("Content-Security-Policy: default-src 'none'; script-src 'self'"),
              std::string::npos)
        << c.request;
    if (c.status == 200) continue;
    const json error = json::parse(BodyOf(answer))["error"];
    EXPECT_EQ(error["key"], c.key) << c.request;
    EXPECT_TRUE(error["message"].is_string());
  }
}

// Ids were counted up (g1, g2, ...), so any page could fetch every generation's results.
TEST_F(ServeApiTest, GenerationIdsAreDrawnAndCannotBeGuessed) {
  Start();
  std::set<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    const auto generated = Post(Settings(2, 2));
    ASSERT_EQ(generated->status, 200) << generated->body;
    const std::string id = json::parse(generated->body)["id"];
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Get("/api/generations/" + id)->status, 200);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u);
  for (const char* guessed : {"g1", "g2", "g3", "1", "0"})
    EXPECT_EQ(Get(std::string("/api/generations/") + guessed)->status, 404) << guessed;
}

TEST_F(ServeApiTest, AGenerationOverTheTimeLimitIsStoppedAndTheServerGoesOn) {
  WorkbenchOptions options;
  // The message below shows this limit in seconds, so 100 ms reads as 0.1 s.
  options.worker.timeLimit = std::chrono::milliseconds(100);
  Start(std::move(options));
  const auto started = std::chrono::steady_clock::now();
  const auto slow = Post(Settings(160, 160));
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->status, 504) << slow->body;
  EXPECT_EQ(json::parse(slow->body)["error"]["message"],
            "the generation took longer than the limit of 0.1 s and was stopped");
  // Far more than the limit, to leave room for a busy machine, yet still a bound on how long
  // stopping the worker may take.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  // The stopped generation gave its client's slot back: the next one runs (and is stopped) too.
  const auto again = Post(Settings(160, 160));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 504) << again->body;
  EXPECT_EQ(Get("/api/limits")->status, 200);
}

// A dump or glTF too large to keep is sent from the worker's file as it is read (the server held
// each whole, 2 GB at the size limits); byte for byte the tool's all the same.
TEST_F(ServeApiTest, ResultsTooLargeToKeepAreStreamedFromTheWorkersFileAndAreTheTools) {
  WorkbenchOptions options;
  options.keptBytes = 200000;  // parts of more than 20000 bytes are not kept
  options.scratchRoot = dir_ / "scratch";
  fs::create_directories(options.scratchRoot);
  Start(std::move(options));
  const auto generated = Post(Settings(24, 24));
  ASSERT_EQ(generated->status, 200) << generated->body;
  const std::string id = json::parse(generated->body)["id"];
  const fs::path file = Write("large.json", Get("/api/generations/" + id + "/settings")->body);
  for (int twice = 0; twice < 2; ++twice) {
    const auto dump = Get("/api/generations/" + id + "/dump?stage=built");
    ASSERT_EQ(dump->status, 200) << dump->body;
    EXPECT_GT(dump->body.size(), 20000u);
    EXPECT_EQ(dump->body, Tool(file, "built"));
    EXPECT_EQ(dump->get_header_value("Content-Length"), std::to_string(dump->body.size()));
    const auto glb = Get("/api/generations/" + id + "/gltf");
    ASSERT_EQ(glb->status, 200);
    EXPECT_GT(glb->body.size(), 20000u);
    EXPECT_EQ(glb->body.substr(0, 4), "glTF");
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "scratch"));
}

// A worker killed at a limit could not remove its own scratch folder; the server makes the folder
// and removes it however the worker ends.
TEST_F(ServeApiTest, AWorkerKilledAtALimitLeavesNoScratchFolder) {
  // A worker that runs the bundle but, for a dump, writes part of its file and never ends.
  const fs::path worker = Write("stuck-worker.sh", R"(#!/bin/sh
if [ "$3" = bundle ]; then exec ")" KORVANE_PROGRAM R"(" "$@"; fi
while [ $# -gt 0 ]; do [ "$1" = --worker-scratch ] && scratch="$2"; shift; done
echo partial > "$scratch/dump.json"
exec sleep 60
)");
  fs::permissions(worker, fs::perms::owner_all);
  WorkbenchOptions options;
  options.workerExecutable = worker;
  options.worker.timeLimit = std::chrono::seconds(3);
  options.scratchRoot = dir_ / "scratch";
  fs::create_directories(options.scratchRoot);
  Start(std::move(options));
  const auto generated = Post(Settings(3, 3));
  ASSERT_EQ(generated->status, 200) << generated->body;
  const std::string id = json::parse(generated->body)["id"];
  const auto stopped = Get("/api/generations/" + id + "/dump?stage=virtual");
  ASSERT_EQ(stopped->status, 504) << stopped->body;
  EXPECT_TRUE(fs::is_empty(dir_ / "scratch"));

  // Killed at the output limit too.
  server_->Stop();
  thread_.join();
  server_.reset();
  WorkbenchOptions small;
  // Enough for the pictures of a 40 x 40 map, not for its built dump (about 1.4 MB).
  small.worker.outputLimit = 800000;
  small.scratchRoot = dir_ / "scratch";
  Start(std::move(small));
  const auto again = Post(Settings(40, 40));
  ASSERT_EQ(again->status, 200) << again->body;
  const std::string next = json::parse(again->body)["id"];
  const auto large = Get("/api/generations/" + next + "/dump?stage=built");
  EXPECT_EQ(large->status, 500) << large->body;
  EXPECT_TRUE(fs::is_empty(dir_ / "scratch"));
}

TEST_F(ServeApiTest, AGenerationOverTheMemoryLimitFailsWithAMessageAndTheServerGoesOn) {
  if (!WorkerMemoryCanBeLimited())
    GTEST_SKIP() << "the sanitizers' reserved memory leaves no room for a limit";
  WorkbenchOptions options;
  options.worker.memoryLimit = std::size_t{256} << 20;
  Start(std::move(options));
  const auto large = Post(Settings(1024, 1024));
  ASSERT_EQ(large->status, 422) << large->body;
  EXPECT_EQ(json::parse(large->body)["error"]["message"],
            "generation failed: the generation needs more memory than a generation of the workbench may use "
            "(256 MiB, --max-worker-memory)");
  EXPECT_EQ(Post(Settings(3, 3))->status, 200);
}

TEST_F(ServeApiTest, ASecondGenerationOfTheSameClientIsRefusedWhileTheFirstRuns) {
  WorkbenchOptions options;
  options.worker.timeLimit = std::chrono::seconds(300);
  Start(std::move(options));
  std::optional<httplib::Result> slow;
  std::thread first([&] { slow.emplace(Post(Settings(600, 600))); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto busy = Post(Settings(2, 2));
  first.join();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 429) << busy->body;
  EXPECT_NE(
      json::parse(busy->body)["error"]["message"].get<std::string>().find("one runs at a time per client"),
      std::string::npos);
  ASSERT_TRUE(slow && *slow);
  EXPECT_EQ((*slow)->status, 200) << (*slow)->body;
  // Once the first is done the client may generate again.
  EXPECT_EQ(Post(Settings(2, 2))->status, 200);
}

TEST_F(ServeApiTest, AWorkerThatCannotStartOrFailsGives500AndTheServerGoesOn) {
  // The first path does not exist, so no worker can be started. The second starts but exits at
  // once with a failure and no output.
  for (const fs::path& worker : {fs::path("/nonexistent/korvane"), fs::path("/bin/false")}) {
    WorkbenchOptions options;
    options.workerExecutable = worker;
    Start(std::move(options));
    const auto answer = Post(Settings(2, 2));
    ASSERT_TRUE(answer) << worker;
    EXPECT_EQ(answer->status, 500) << worker;
    EXPECT_TRUE(json::parse(answer->body)["error"]["message"].is_string());
    EXPECT_EQ(Get("/api/limits")->status, 200);
    // Ends this server fully before the next pass, as Start assigns server_ and thread_ again.
    // After the last pass server_ is null, so TearDown does not stop or join a second time.
    server_->Stop();
    thread_.join();
    server_.reset();
  }
}

TEST_F(ServeApiTest, ThePageComesFromItsFolderAndNothingOutsideIt) {
  fs::create_directories(dir_ / "web");
  Write("web/index.html", "<p>workbench</p>");
  Write("web/workbench.js", "export {};");
  // Lies one level above the web folder, where a path that climbs out with ".." would find it.
  Write("secret.txt", "not to be served");
  WorkbenchOptions options;
  options.webRoot = dir_ / "web";
  Start(std::move(options));
  const auto page = Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<p>workbench</p>");
  const auto script = Get("/workbench.js");
  EXPECT_EQ(script->status, 200);
  // Browsers run a module script only when it comes with a JavaScript type.
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript");
  // %2e stands for a dot and %2f for a slash, so the climb is tried both plainly and in encoded
  // form.
  for (const char* outside :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/web/../../secret.txt", "/..%2fsecret.txt"}) {
    const auto answer = Get(outside);
    ASSERT_TRUE(answer) << outside;
    // Any status but 200 will do. The body is checked too, so the text may not turn up inside an
    // error answer either.
    EXPECT_NE(answer->status, 200) << outside;
    EXPECT_EQ(answer->body.find("not to be served"), std::string::npos) << outside;
  }
}

TEST_F(ServeApiTest, ServeRefusesABadSettingsFileLikeGenerate) {
  const fs::path file = Write("bad.json", R"({"generator": {"MapWidth": -3}})");
  ServeOptions options;
  options.settingsFile = file.string();
  // The command has to return before it starts serving, since it runs on the test's own thread and
  // nothing here would stop it.
  options.port = 0;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunServeCommand(options, out, err), kExitBadSettings);
  GenerateOptions generate;
  generate.settingsFile = file;
  std::ostringstream generateOut;
  std::ostringstream generateErr;
  EXPECT_EQ(RunGenerateCommand(generate, generateOut, generateErr), kExitBadSettings);
  // The two commands must refuse the file in the same words, and serve must have printed nothing
  // to its normal output.
  EXPECT_EQ(err.str(), generateErr.str());
  EXPECT_NE(err.str().find("generator.MapWidth"), std::string::npos);
  EXPECT_EQ(out.str(), "");
}

// The asset manifest of the file the workbench starts from is the only one posted settings may
// name: its assets are offered and built, byte for byte as the tool builds that file, and any
// other manifest, or one posted to a workbench that has none, is refused naming the key.
TEST_F(ServeApiTest, PostedSettingsMayNameOnlyTheManifestOfTheStartingFile) {
  const fs::path fixtures = fs::path(KORVANE_TEST_DATA_DIR) / "own_assets";
  fs::create_directories(dir_ / "pack");
  for (const char* name : {"moss.png", "block.glb", "own-assets.json", "meshes3d.settings.json"})
    fs::copy_file(fixtures / name, dir_ / "pack" / name);
  const fs::path file = dir_ / "pack" / "meshes3d.settings.json";
  const std::string text = Read(file);
  Write("elsewhere.json", Read(fixtures / "own-assets.json"));

  WorkbenchOptions options;
  options.assets = WorkbenchAssetsOf(text, file);
  EXPECT_EQ(options.assets.name, "own-assets.json");
  Start(std::move(options));
  const auto assets = Get("/api/assets");
  ASSERT_EQ(assets->status, 200) << assets->body;
  EXPECT_NE(assets->body.find(R"("path":"My/Blocks/MossBlock","kinds":["template"])"), std::string::npos);
  // Each asset that draws something comes with its picture, the manifest's own as well.
  const json listed = json::parse(assets->body);
  for (const auto& asset : listed["assets"]) {
    if (asset["path"] != "My/Blocks/MossBlock" &&
        asset["path"] != "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor")
      continue;
    ASSERT_TRUE(asset.contains("thumbnail")) << asset.dump();
    EXPECT_EQ(asset["thumbnail"].get<std::string>().rfind("data:image/png;base64,iVBORw0KGgo", 0), 0u)
        << asset["path"];
  }

  const auto generated = Post(text);
  ASSERT_EQ(generated->status, 200) << generated->body;
  const std::string id = json::parse(generated->body)["id"];
  const auto built = Get("/api/generations/" + id + "/dump?stage=built");
  ASSERT_EQ(built->status, 200) << built->body;
  EXPECT_NE(built->body.find("My/Blocks/MossBlock"), std::string::npos);
  EXPECT_EQ(built->body, Tool(file, "built"));
  const auto settings = json::parse(Get("/api/generations/" + id + "/settings")->body);
  EXPECT_EQ(settings["assets"], "own-assets.json");

  for (const std::string other : {"../elsewhere.json", "./own-assets.json", "/etc/passwd"}) {
    json posted = json::parse(text);
    posted["assets"] = other;
    const auto refused = Post(posted.dump());
    ASSERT_EQ(refused->status, 400) << other;
    const json error = json::parse(refused->body)["error"];
    EXPECT_EQ(error["key"], "assets") << other;
    EXPECT_NE(error["message"].get<std::string>().find("reads only \"own-assets.json\""), std::string::npos)
        << error["message"];
  }

  server_->Stop();
  thread_.join();
  server_.reset();
  Start();
  const auto refused = Post(text);
  ASSERT_EQ(refused->status, 400) << refused->body;
  const json error = json::parse(refused->body)["error"];
  EXPECT_EQ(error["key"], "assets");
  EXPECT_NE(error["message"].get<std::string>().find("reads no asset manifest"), std::string::npos);
}

}  // namespace
}  // namespace korvane_tool
