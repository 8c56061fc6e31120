#include "library/writers/storeys_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/generation_context.h"
#include "pipeline/generation_pipeline.h"

namespace korvane_tool {
namespace {

TEST(StoreysDumpTest, WritesTheRunAndTheStoreysThenTheCallersKeys) {
  DungeonGenerator::GenerationSettings driver;
  driver.MapWidth = 3;
  driver.MapHeight = 2;
  driver.numberOfStoreys = 2;
  driver.useSeed = true;
  driver.seed = 11;
  DungeonGenerator::GenerationContext context;
  const DungeonGenerator::GeneratedStoreys generated = DungeonGenerator::GenerateStoreys(
      driver, DungeonGenerator::DiggingVirtualMapGeneratorSettings{}, context);
  const std::vector<base::LogEntry> log = {{base::LogLevel::Warning, "a warning", ""}};

  std::ostringstream out;
  WriteStoreysDump(out, StoreysDumpRun{generated.seed, log, generated.storeys}, "interpreted",
                   [](CompactJsonWriter& writer) {
                     writer.Key("extra");
                     writer.Int(5);
                   });
  const std::string text = out.str();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"format", "stage", "seed", "log", "storeys", "extra"}));
  EXPECT_EQ(dump["format"], "korvane-dump/1");
  EXPECT_EQ(dump["stage"], "interpreted");
  EXPECT_EQ(dump["seed"], 11);
  EXPECT_EQ(dump["log"], nlohmann::ordered_json::parse(R"([["warning", "a warning"]])"));
  ASSERT_EQ(dump["storeys"].size(), 2u);
  EXPECT_EQ(dump["storeys"][1]["storey"], 1);
  EXPECT_EQ(dump["storeys"][0]["width"], generated.storeys[0]->Width());
  EXPECT_EQ(dump["storeys"][0]["cells"].size(), static_cast<std::size_t>(generated.storeys[0]->Width()));
  EXPECT_EQ(dump["extra"], 5);

  std::ostringstream plain;
  WriteStoreysDump(plain, StoreysDumpRun{generated.seed, log, generated.storeys}, "virtual");
  EXPECT_FALSE(nlohmann::ordered_json::parse(plain.str()).contains("extra"));
}

}  // namespace
}  // namespace korvane_tool
