// The pieces of the workbench server that need no network: the worker's framing, the
// per-client admission and the store of generations.

#include <gtest/gtest.h>

#include <string>

#include "apps/korvane/serve_client_slots.h"
#include "apps/korvane/serve_result_store.h"
#include "apps/korvane/serve_worker_protocol.h"

namespace korvane_tool {
namespace {

TEST(WorkerProtocolTest, PartsComeBackAsWrittenWhateverTheirBytes) {
  // The length is given because the text has a zero byte inside, where a plain C string would end.
  // Its end, "c 7" and a newline, looks like the header of another part, so the decoder must go by
  // the stated size and not search for headers.
  const std::string binary("a\0b\nc 7\n", 8);
  const std::string output = EncodeWorkerPart("summary", "{}") + EncodeWorkerPart("png:virtual:0", binary) +
                             EncodeWorkerPart("empty", "");
  const auto parts = DecodeWorkerParts(output);
  ASSERT_TRUE(parts);
  ASSERT_EQ(parts->size(), 3u);
  EXPECT_EQ((*parts)[0].name, "summary");
  EXPECT_EQ((*parts)[0].bytes, "{}");
  EXPECT_EQ((*parts)[1].name, "png:virtual:0");
  EXPECT_EQ((*parts)[1].bytes, binary);
  EXPECT_EQ((*parts)[2].bytes, "");
  // Compares addresses: the result points into the decoded list, so it is of use only as long as
  // that list is.
  EXPECT_EQ(FindWorkerPart(*parts, "png:virtual:0"), &(*parts)[1]);
  EXPECT_EQ(FindWorkerPart(*parts, "glb"), nullptr);
}

TEST(WorkerProtocolTest, OutputCutShortOrGarbledIsRefused) {
  const std::string whole = EncodeWorkerPart("dump", "0123456789");
  // In turn: a body one byte short, a header without a size, a size that is no number, an empty
  // name, a negative size, and a header without its newline.
  for (const std::string& bad :
       {whole.substr(0, whole.size() - 1), std::string("dump\n"), std::string("dump x\nab"),
        std::string(" 3\nabc"), std::string("dump -1\n"), std::string("dump 3")}) {
    EXPECT_FALSE(DecodeWorkerParts(bad)) << bad;
  }
  // No output at all is well formed and simply has no parts.
  EXPECT_TRUE(DecodeWorkerParts(""));
}

TEST(WorkerProtocolTest, KnowsItsJobsOnly) {
  for (const char* job :
       {"bundle", "gltf", "assets", "check", "dump:virtual", "dump:interpreted", "dump:built"})
    EXPECT_TRUE(IsWorkerJob(job)) << job;
  // Names must match exactly, including case and blanks at the end.
  for (const char* job : {"", "dump:", "dump:other", "Bundle", "gltf "})
    EXPECT_FALSE(IsWorkerJob(job)) << job;
}

TEST(ClientSlotsTest, OneGenerationPerClientAndAFewOverAll) {
  // Two slots in all, so a third client is refused even though it has nothing running.
  ClientSlots slots(2);
  ClientSlots::Refusal why = ClientSlots::Refusal::None;
  ClientSlots::Slot a = slots.TryAcquire("10.0.0.1", &why);
  EXPECT_TRUE(a);
  EXPECT_FALSE(slots.TryAcquire("10.0.0.1", &why));
  EXPECT_EQ(why, ClientSlots::Refusal::ClientBusy);
  {
    ClientSlots::Slot b = slots.TryAcquire("10.0.0.2", &why);
    EXPECT_TRUE(b);
    EXPECT_FALSE(slots.TryAcquire("10.0.0.3", &why));
    EXPECT_EQ(why, ClientSlots::Refusal::ServerBusy);
    EXPECT_EQ(slots.Running(), 2u);
  }
  // A slot is free again once its holder is gone.
  EXPECT_TRUE(slots.TryAcquire("10.0.0.3", &why));
  // A success sets the reason back from ServerBusy. The slot it returned was a temporary that
  // ended with its statement, so only the first client's is still counted.
  EXPECT_EQ(why, ClientSlots::Refusal::None);
  EXPECT_EQ(slots.Running(), 1u);
}

// The picture makes up nearly all of the size, so the argument steers the store's byte limit.
StoredGeneration Generation(std::size_t bytes) {
  StoredGeneration g;
  g.settings = "{}";
  g.summary = "{}";
  g.parts["png:virtual"] = std::string(bytes, 'x');
  return g;
}

TEST(ResultStoreTest, KeepsTheMostRecentlyUsedWithinItsLimits) {
  // Two generations or 10,000 bytes, whichever is reached first. The small entries test the count
  // and the 20,000 byte one tests the bytes.
  ResultStore store(2, 10000);
  const std::string first = store.Add(Generation(10));
  const std::string second = store.Add(Generation(10));
  EXPECT_NE(first, second);
  // Using the first makes the second the oldest.
  EXPECT_TRUE(store.Part(first, "png:virtual"));
  const std::string third = store.Add(Generation(10));
  EXPECT_TRUE(store.Header(first));
  EXPECT_FALSE(store.Header(second));
  EXPECT_TRUE(store.Header(third));
  EXPECT_EQ(store.Count(), 2u);

  // Over the byte limit the oldest go, but never the newest.
  const std::string large = store.Add(Generation(20000));
  EXPECT_EQ(store.Count(), 1u);
  EXPECT_TRUE(store.Header(large));
}

TEST(ResultStoreTest, PartsMadeLaterAreKeptUnlessTooLarge) {
  ResultStore store(4, 1000);
  const std::string id = store.Add(Generation(1));
  store.AddPart(id, "dump:virtual", "small");
  // 200 bytes would fit in the 1,000 of the whole store, but a part added later has a lower limit
  // of its own and is dropped without an error.
  store.AddPart(id, "glb", std::string(200, 'g'));
  // Adding to an unknown id does nothing and does not create an entry.
  store.AddPart("g999", "glb", "nowhere");
  EXPECT_EQ(store.Part(id, "dump:virtual"), "small");
  EXPECT_FALSE(store.Part(id, "glb"));
  EXPECT_FALSE(store.Part("g999", "glb"));
  EXPECT_FALSE(store.Part(id, "png:built"));
}

}  // namespace
}  // namespace korvane_tool
