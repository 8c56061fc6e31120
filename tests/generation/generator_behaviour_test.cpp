#include "components/generator_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "generation/generator_values.h"
#include "tests/generation/driver_test_fakes.h"
#include "tests/generation/generation_test_support.h"

namespace DungeonGenerator {
namespace {

using testing::DriverRig;
using testing::FakePhysicalMap;
using testing::Journal;
using testing::MapSignature;
using testing::MessageCounter;

// Turns each storey into text, so that dungeons of two runs can be compared by content after the
// maps of the first run have been replaced.
std::vector<std::string> Signatures(const GeneratorBehaviour& driver) {
  std::vector<std::string> out;
  for (const auto& map : driver.GetVirtualMaps()) out.push_back(MapSignature(*map));
  return out;
}

// The cast relies on the rig's physical stage, which builds a FakePhysicalMap, and a dungeon must
// exist. The pieces draw after the virtual maps are made, so equal values show that the random
// sequence also stood at the same place by then.
std::vector<std::int32_t> PieceDraws(const GeneratorBehaviour& driver) {
  return static_cast<FakePhysicalMap*>(driver.GetPhysicalMap().get())->pieceDraws;
}

// Tells whether an old dungeon is really gone: after a regeneration a leftover root would make the
// count of "Map" 2.
int CountNamed(engine::Scene& scene, const std::string& name) {
  int n = 0;
  for (engine::GameObject* o : scene.AllObjects())
    if (o->name() == name) ++n;
  return n;
}

// Gives each test its own app, whose scene counts as running. There DestroyImmediate acts at once,
// while ordinary destruction waits for the end of the frame, which app.Step() reaches.
class GeneratorBehaviourTest : public ::testing::Test {
 protected:
  engine::HeadlessApp app;
  engine::Scene& scene() { return app.scene(); }
};

TEST_F(GeneratorBehaviourTest, NewComponentHasTheDocumentedDefaults) {
  GeneratorBehaviour driver;
  EXPECT_EQ(driver.MapWidth, 2);
  EXPECT_EQ(driver.MapHeight, 2);
  EXPECT_EQ(driver.numberOfStoreys, 1);
  EXPECT_EQ(driver.seed, 0);
  EXPECT_FALSE(driver.useSeed);
  EXPECT_FALSE(driver.multiStorey);
  EXPECT_FALSE(driver.printTimings);
  EXPECT_EQ(driver.mapDimensionsType, MapDimensionsType::TWO_DEE);
  EXPECT_EQ(driver.lastUsedSeed, 0u);
  EXPECT_FALSE(driver.isCurrentlyGenerating);
  EXPECT_FALSE(driver.HasGeneratedDungeon());
  EXPECT_EQ(GeneratorBehaviour::MAX_SIZE, 16);
}

TEST_F(GeneratorBehaviourTest, SetGeneratorValuesCopiesTheThreeSettings) {
  GeneratorBehaviour driver;
  driver.seed = 77;
  driver.numberOfStoreys = 3;
  driver.multiStorey = false;
  // GeneratorValues is static and outlives a test, so it is set to the opposite value first;
  // otherwise a missing copy of false could go unnoticed.
  GeneratorValues::multiStorey = true;
  driver.SetGeneratorValues();
  EXPECT_EQ(GeneratorValues::seed, 77);
  EXPECT_EQ(GeneratorValues::numberOfStoreys, 3);
  EXPECT_FALSE(GeneratorValues::multiStorey);
}

TEST_F(GeneratorBehaviourTest, StagesAreCalledInTheFixedOrder) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->seed = 5;
  rig.driver->Generate();
  // MeasureSizes must come before InitialiseSeed: the fake draws a random number while measuring,
  // and seeding afterwards wipes out its effect on the dungeon. CleanUp is absent because the
  // first run has no old map.
  const Journal expected = {"VirtualForceCommonSenseOptions",
                            "CheckDefaults",
                            "MeasureSizes",
                            "Initialise",
                            "InitialiseSeed",
                            "GenerateAllMaps",
                            "InterpreterGenerate",
                            "PhysicalGenerate"};
  EXPECT_EQ(*rig.journal, expected);
  EXPECT_FALSE(rig.driver->isCurrentlyGenerating);
  EXPECT_TRUE(rig.driver->HasGeneratedDungeon());
  EXPECT_EQ(rig.driver->rootMapGo.get(), rig.driver->GetPhysicalMap()->rootMapGo.get());
  EXPECT_EQ(rig.driver->rootMapGo->name(), "Map");
}

// The flags tell which stages stay on the object for the second run; reported is the one class
// name the error must contain.
struct MissingCase {
  const char* name;
  bool withVirtual;
  bool withPhysical;
  bool withInterpreter;
  const char* reported;
};

class MissingComponentTest : public GeneratorBehaviourTest,
                             public ::testing::WithParamInterface<MissingCase> {};

// Builds a complete dungeon first, then removes stages and generates again. The lookup of the
// stages has to fail before any cleanup starts, or the old dungeon would be lost with nothing to
// replace it.
TEST_P(MissingComponentTest, OnlyTheFirstMissingKindIsReportedAndTheOldDungeonStays) {
  const MissingCase& c = GetParam();
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->Generate();
  engine::GameObject* oldRoot = rig.driver->rootMapGo.get();
  auto oldMap = rig.driver->GetPhysicalMap();
  auto oldMaps = rig.driver->GetVirtualMaps();
  // Drops the entries of the successful run, so that an empty journal below speaks for the second
  // run alone.
  rig.journal->clear();

  // Removed immediately, since the driver looks for its stages in the very next call, before a
  // frame could end.
  if (!c.withVirtual) scene().DestroyImmediate(*rig.virtualStage);
  if (!c.withPhysical) scene().DestroyImmediate(*rig.physicalStage);
  if (!c.withInterpreter) scene().DestroyImmediate(*rig.interpreterStage);

  engine::LogCapture log;
  rig.driver->Generate();

  ASSERT_EQ(log.Entries().size(), 1u);
  const engine::LogEntry& line = log.Entries()[0];
  EXPECT_EQ(line.level, engine::LogLevel::Error);
  EXPECT_NE(line.text.find(c.reported), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("enable generation"), std::string::npos) << line.text;
  EXPECT_EQ(line.context, "Dungeon");
  // With several kinds missing, the message names the first in the order virtual, physical,
  // interpreter and leaves out the others.
  for (const char* other :
       {"VirtualMapGeneratorBehaviour", "PhysicalMapBehaviour", "MapInterpreterBehaviour"})
    if (std::string(other) != c.reported) {
      EXPECT_EQ(line.text.find(other), std::string::npos) << line.text;
    }

  // The flag is cleared by a run that completes; one that stops early leaves it set.
  EXPECT_TRUE(rig.driver->isCurrentlyGenerating);
  EXPECT_TRUE(rig.journal->empty()) << "no stage may run";
  EXPECT_EQ(rig.driver->rootMapGo.get(), oldRoot);
  EXPECT_FALSE(oldRoot->destroyed());
  EXPECT_EQ(rig.driver->GetPhysicalMap(), oldMap);
  EXPECT_EQ(rig.driver->GetVirtualMaps(), oldMaps);
  EXPECT_TRUE(rig.driver->HasGeneratedDungeon());
}

// The last two cases fix the order of the checks: with nothing attached the virtual stage is
// reported, and with only the virtual stage present the physical one comes before the interpreter.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingComponentTest,
    ::testing::Values(MissingCase{"NoVirtual", false, true, true, "VirtualMapGeneratorBehaviour"},
                      MissingCase{"NoPhysical", true, false, true, "PhysicalMapBehaviour"},
                      MissingCase{"NoInterpreter", true, true, false, "MapInterpreterBehaviour"},
                      MissingCase{"NoneAtAll", false, false, false, "VirtualMapGeneratorBehaviour"},
                      MissingCase{"PhysicalAndInterpreter", true, false, false, "PhysicalMapBehaviour"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// Rooms, start and end are switched on so that the signature covers more than corridors. The
// second run starts with the random source wherever the first left it, so equality also shows that
// no earlier state leaks in.
TEST_F(GeneratorBehaviourTest, SameSeedGivesTheSameDungeonAndReportsThatSeed) {
  DriverRig rig(scene());
  rig.driver->MapWidth = 6;
  rig.driver->MapHeight = 5;
  rig.driver->numberOfStoreys = 2;
  rig.driver->useSeed = true;
  rig.driver->seed = 1234;
  rig.virtualStage->createRooms = true;
  rig.virtualStage->createStartAndEnd = true;

  rig.driver->Generate();
  const auto first = Signatures(*rig.driver);
  const auto firstDraws = PieceDraws(*rig.driver);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(rig.driver->lastUsedSeed, 1234u);

  rig.driver->Generate();
  EXPECT_EQ(Signatures(*rig.driver), first);
  EXPECT_EQ(PieceDraws(*rig.driver), firstDraws);
  EXPECT_EQ(CountNamed(scene(), "Map"), 1);
}

// The signed seed wraps modulo 2^32 when reported, so -1 becomes 4294967296 - 1 = 4294967295.
TEST_F(GeneratorBehaviourTest, NegativeSeedIsReportedAsUnsigned) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->seed = -1;
  rig.driver->Generate();
  EXPECT_EQ(rig.driver->lastUsedSeed, 4294967295u);
}

TEST_F(GeneratorBehaviourTest, ADrawnSeedReproducesTheDungeonWhenUsedAsSeed) {
  DriverRig rig(scene());
  rig.driver->MapWidth = 7;
  rig.driver->MapHeight = 7;
  rig.driver->useSeed = false;
  rig.driver->Generate();
  const std::uint32_t used = rig.driver->lastUsedSeed;
  const auto drawnSeeded = Signatures(*rig.driver);
  const auto drawnSeedDraws = PieceDraws(*rig.driver);

  rig.driver->useSeed = true;
  rig.driver->seed = static_cast<std::int32_t>(used);
  rig.driver->Generate();
  EXPECT_EQ(rig.driver->lastUsedSeed, used);
  EXPECT_EQ(Signatures(*rig.driver), drawnSeeded);
  EXPECT_EQ(PieceDraws(*rig.driver), drawnSeedDraws);
}

TEST_F(GeneratorBehaviourTest, AllStoreysAreGeneratedWhateverMultiStoreySays) {
  DriverRig rig(scene());
  rig.driver->MapWidth = 4;
  rig.driver->MapHeight = 4;
  rig.driver->numberOfStoreys = 3;
  rig.driver->multiStorey = false;
  rig.driver->useSeed = true;
  rig.driver->Generate();
  ASSERT_EQ(rig.driver->GetVirtualMaps().size(), 3u);
  EXPECT_FALSE(GeneratorValues::multiStorey);
  EXPECT_EQ(GeneratorValues::numberOfStoreys, 3);
  // Starts at 1 because each storey is compared with the one below: storey 1 starts where storey 0
  // ends, and storey 2 where storey 1 ends.
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_EQ(rig.driver->GetVirtualMaps()[i]->start, rig.driver->GetVirtualMaps()[i - 1]->end);
}

TEST_F(GeneratorBehaviourTest, RegenerationCleansUpTheOldMapAndReplacesEverything) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->Generate();
  engine::Ref<engine::GameObject> oldRoot = rig.driver->rootMapGo;
  // A weak pointer, because a shared one held here would keep the old map alive and expired()
  // could not become true.
  std::weak_ptr<PhysicalMap> oldMap = rig.driver->GetPhysicalMap();
  // Held on purpose: while the old storey is alive its address cannot be reused, so the comparison
  // after the second run is meaningful.
  auto oldStorey = rig.driver->GetVirtualMaps()[0];
  rig.journal->clear();

  rig.driver->Generate();
  ASSERT_FALSE(rig.journal->empty());
  // The old map is cleaned up before any stage of the new run is called.
  EXPECT_EQ(rig.journal->front(), "CleanUp");
  EXPECT_FALSE(oldRoot) << "the old root is a child of the driver's object and goes at once";
  EXPECT_TRUE(oldMap.expired());
  EXPECT_NE(rig.driver->GetVirtualMaps()[0], oldStorey);
  EXPECT_EQ(CountNamed(scene(), "Map"), 1);
  EXPECT_EQ(CountNamed(scene(), "Piece"), 1);
}

// Generate clears everything below the driver's object, whether or not it belongs to a dungeon, so
// objects that must survive have to be parented elsewhere.
TEST_F(GeneratorBehaviourTest, OtherChildrenOfTheDriverObjectAreDestroyedAtOnce) {
  DriverRig rig(scene());
  engine::GameObject& leftover = scene().CreateObject("Leftover");
  leftover.transform().SetParent(&rig.object->transform());
  engine::Ref<engine::GameObject> ref = &leftover;
  rig.driver->useSeed = true;
  rig.driver->Generate();
  EXPECT_FALSE(ref);
}

// Unlike a missing stage, failing defaults are noticed after cleanup, so the old dungeon cannot be
// kept. The run ends before measuring and seeding and leaves the driver without maps.
TEST_F(GeneratorBehaviourTest, UnresolvableDefaultsStopAfterTheOldDungeonIsGone) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->Generate();
  engine::Ref<engine::GameObject> oldRoot = rig.driver->rootMapGo;
  rig.physicalStage->checkDefaultsResult = false;
  rig.journal->clear();

  rig.driver->Generate();
  const Journal expected = {"CleanUp", "VirtualForceCommonSenseOptions", "CheckDefaults"};
  EXPECT_EQ(*rig.journal, expected);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(rig.driver->GetPhysicalMap(), nullptr);
  EXPECT_TRUE(rig.driver->GetVirtualMaps().empty());
  EXPECT_TRUE(rig.driver->isCurrentlyGenerating);
  EXPECT_FALSE(rig.driver->HasGeneratedDungeon());
}

TEST_F(GeneratorBehaviourTest, CommonSenseOptionsReachTheVirtualStage) {
  DriverRig rig(scene());
  // The driver knows its stages only once Generate has looked them up, which is why a full run
  // follows before the options are tested.
  EXPECT_FALSE(rig.driver->ForceCommonSenseOptions()) << "no components found yet";
  rig.driver->Generate();
  rig.virtualStage->createStartAndEnd = false;
  // Forcing start and end into rooms makes no sense while neither is created, so the call has to
  // clear this option.
  rig.virtualStage->forceStartAndEndInRooms = true;
  EXPECT_TRUE(rig.driver->ForceCommonSenseOptions());
  EXPECT_FALSE(rig.virtualStage->forceStartAndEndInRooms);
  // The return value also carries the physical stage's verdict on its defaults.
  rig.physicalStage->checkDefaultsResult = false;
  EXPECT_FALSE(rig.driver->ForceCommonSenseOptions());
}

// The message must go out after the physical stage has finished, since the pieces that count it
// are created during the same run.
TEST_F(GeneratorBehaviourTest, BroadcastReachesTheDriverObjectAndTheBuiltPieces) {
  DriverRig rig(scene());
  auto& onDriver = rig.object->AddComponent<MessageCounter>();
  rig.driver->useSeed = true;
  rig.driver->Generate();
  EXPECT_EQ(onDriver.dungeonGenerated, 1);

  // The pieces built by the stage hear the broadcast of their own generation once.
  std::vector<engine::GameObject*> pieces;
  // These raw pointers are valid until the next Generate, which destroys the pieces; the check
  // after it uses the driver's own counter for that reason.
  for (engine::GameObject* o : scene().AllObjects())
    if (o->name() == "Piece") pieces.push_back(o);
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_NE(pieces[0]->GetComponent<MessageCounter>(), nullptr);
  EXPECT_EQ(pieces[0]->GetComponent<MessageCounter>()->dungeonGenerated, 1);

  rig.driver->Generate();
  EXPECT_EQ(onDriver.dungeonGenerated, 2);
}

TEST_F(GeneratorBehaviourTest, TimingsAreLoggedOnlyWhenAsked) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  {
    engine::LogCapture log;
    rig.driver->Generate();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Generated in "));
  }
  rig.driver->printTimings = true;
  engine::LogCapture log;
  rig.driver->Generate();
  bool found = false;
  for (const auto& e : log.Entries()) {
    // A match at position 0 means the text starts with the prefix; other log lines are skipped.
    if (e.text.rfind("Generated in ", 0) != 0) continue;
    found = true;
    // Guards the subtractions below against wrapping around: the prefix has 13 characters and the
    // suffix 3, so 16 is the least size they need.
    ASSERT_GE(e.text.size(), std::string("Generated in  ms").size());
    EXPECT_EQ(e.text.substr(e.text.size() - 3), " ms");
    // For "Generated in 12.5 ms", 20 characters long, this takes 20 - 16 = 4 characters from
    // position 13, giving "12.5". An empty number would make stod throw.
    const std::string number = e.text.substr(13, e.text.size() - 16);
    EXPECT_NO_THROW((void)std::stod(number)) << e.text;
  }
  EXPECT_TRUE(found);
  EXPECT_LE(rig.driver->preDate, rig.driver->postDate);
}

// The interpreter stage throws after the virtual maps are made. The driver must let the error
// through and not count the half-finished run as a dungeon, and the flag left set must not block
// the next call.
TEST_F(GeneratorBehaviourTest, ModelErrorReachesTheCallerAndTheNextGenerationWorks) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.interpreterStage->failWithModelError = true;
  EXPECT_THROW(rig.driver->Generate(), GenerationError);
  EXPECT_TRUE(rig.driver->isCurrentlyGenerating);
  EXPECT_FALSE(rig.driver->HasGeneratedDungeon());

  rig.interpreterStage->failWithModelError = false;
  rig.driver->Generate();
  EXPECT_FALSE(rig.driver->isCurrentlyGenerating);
  EXPECT_TRUE(rig.driver->HasGeneratedDungeon());
}

// Uses a bare Scene instead of the fixture's app, because no frame will end here to carry out a
// deferred destruction; the old root has to be gone when Generate returns.
TEST(GeneratorBehaviourOutsidePlayTest, OldRootGoesAtOnceInASceneThatDoesNotRun) {
  engine::Scene scene;  // an inert scene, as while a scene author builds it
  DriverRig rig(scene);
  rig.driver->useSeed = true;
  rig.driver->Generate();
  engine::Ref<engine::GameObject> oldRoot = rig.driver->rootMapGo;
  // Detached from the driver's object, so only the root's own destruction can remove it.
  oldRoot->transform().SetParent(nullptr);
  rig.driver->Generate();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(CountNamed(scene, "Map"), 1);
}

// Detaching the root takes it out of the immediate clearing of the driver's children, leaving its
// own destruction, which waits for the end of the frame. Until Step runs, old and new root exist
// side by side, so the count is taken afterwards.
TEST_F(GeneratorBehaviourTest, DetachedOldRootGoesAtTheEndOfTheFrameWhileTheGameRuns) {
  DriverRig rig(scene());
  rig.driver->useSeed = true;
  rig.driver->Generate();
  engine::Ref<engine::GameObject> oldRoot = rig.driver->rootMapGo;
  oldRoot->transform().SetParent(nullptr);
  rig.driver->Generate();
  EXPECT_TRUE(oldRoot) << "deferred while the game runs";
  app.Step();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(CountNamed(scene(), "Map"), 1);
}

// A copy takes over the settings but shares no maps with its source, so it starts out like a
// driver that has not generated yet.
TEST_F(GeneratorBehaviourTest, CopyCarriesSettingsButNoDungeon) {
  DriverRig rig(scene());
  rig.driver->MapWidth = 9;
  rig.driver->useSeed = true;
  rig.driver->printTimings = true;
  rig.driver->Generate();
  GeneratorBehaviour copy(*rig.driver);
  EXPECT_EQ(copy.MapWidth, 9);
  EXPECT_TRUE(copy.useSeed);
  EXPECT_TRUE(copy.printTimings);
  EXPECT_FALSE(copy.HasGeneratedDungeon());
  EXPECT_EQ(copy.GetPhysicalMap(), nullptr);
}

}  // namespace
}  // namespace DungeonGenerator
