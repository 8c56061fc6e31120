// The pieces of the workbench server that need no network: the worker's framing, the
// per-client admission and the store of generations.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "apps/korvane/serve_address.h"
#include "apps/korvane/serve_client_slots.h"
#include "apps/korvane/serve_connection_count.h"
#include "apps/korvane/serve_connection_threads.h"
#include "apps/korvane/serve_generation_id.h"
#include "apps/korvane/serve_page_policy.h"
#include "apps/korvane/serve_request_text.h"
#include "apps/korvane/serve_result_store.h"
#include "apps/korvane/serve_worker.h"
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

TEST(ConnectionCountTest, AFewConnectionsPerClientAndABoundOverAll) {
  ConnectionCount count(2, 3);
  ConnectionCount::Refusal why = ConnectionCount::Refusal::None;
  ConnectionCount::Ticket a1 = count.Admit("10.0.0.1", &why);
  ConnectionCount::Ticket a2 = count.Admit("10.0.0.1", &why);
  EXPECT_TRUE(a1 && a2);
  EXPECT_FALSE(count.Admit("10.0.0.1", &why));
  EXPECT_EQ(why, ConnectionCount::Refusal::ClientFull);
  {
    ConnectionCount::Ticket b = count.Admit("10.0.0.2", &why);
    EXPECT_TRUE(b);
    EXPECT_FALSE(count.Admit("10.0.0.3", &why));
    EXPECT_EQ(why, ConnectionCount::Refusal::ServerFull);
    EXPECT_EQ(count.Open(), 3u);
  }
  EXPECT_TRUE(count.Admit("10.0.0.3", &why));
  EXPECT_EQ(why, ConnectionCount::Refusal::None);
  EXPECT_EQ(count.Open(), 2u);
}

TEST(ConnectionThreadsTest, EveryJobRunsOnAThreadOfItsOwnUpToTheBound) {
  ConnectionThreads threads(3);
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int done = 0;
  bool release = false;
  for (int i = 0; i < 5; ++i) {
    threads.enqueue([&] {
      std::unique_lock lock(mutex);
      ++running;
      changed.notify_all();
      changed.wait(lock, [&] { return release; });
      ++done;
    });
  }
  {
    // Three jobs wait at once, each on its own thread; the other two wait for a thread.
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return running == 3; });
    release = true;
    changed.notify_all();
  }
  threads.shutdown();
  EXPECT_EQ(done, 5);
  EXPECT_EQ(running, 5);
}

TEST(RequestTextTest, FindsTheFirstByteThatIsNotUtf8) {
  const struct {
    std::string text;
    std::optional<std::size_t> invalid;
  } cases[] = {
      {"", std::nullopt},
      {"plain /path?x=1", std::nullopt},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", std::nullopt},  // 2, 3 and 4 bytes
      {"\xef\xbf\xbf\xf4\x8f\xbf\xbf", std::nullopt},               // U+FFFF, U+10FFFF
      {"a\xff", 1},
      {"ab\xc3", 2},            // cut short
      {"\xc3\x28", 0},          // a lead byte without its continuation
      {"\x80", 0},              // a lone continuation byte
      {"\xc0\xaf", 0},          // overlong "/"
      {"x\xe0\x80\xaf", 1},     // overlong "/" in three bytes
      {"\xed\xa0\x80", 0},      // a surrogate
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0},
      {"ok\xe2\x82", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstInvalidUtf8(c.text), c.invalid) << ShownText(c.text);
}

TEST(RequestTextTest, ShownTextEscapesWhatIsNotPrintableUtf8AndCutsLongText) {
  EXPECT_EQ(ShownText("caf\xc3\xa9"), "caf\xc3\xa9");
  EXPECT_EQ(ShownText("/\xff/\xc3"), "/\\xFF/\\xC3");
  EXPECT_EQ(ShownText(std::string("a\0b\n\x7f", 5)), "a\\x00b\\x0A\\x7F");
  EXPECT_EQ(ShownText(std::string(300, 'k'), 10), std::string(10, 'k') + "...");
  EXPECT_FALSE(FirstInvalidUtf8(ShownText("\xe0\x80\xaf\xf8 \xc3")));
  EXPECT_EQ(LineAndColumn("ab\ncd\nef", 0), "line 1, column 1");
  EXPECT_EQ(LineAndColumn("ab\ncd\nef", 4), "line 2, column 2");
  EXPECT_EQ(LineAndColumn("ab\ncd\nef", 6), "line 3, column 1");
}

// The tool's refusal quotes the settings' text; bytes of it that are not UTF-8 used to make the
// worker's answer fail to be written at all (exit 1, the JSON library's message).
TEST(ServeWorkerTest, ARefusalQuotingBytesThatAreNotUtf8IsStillAnAnswer) {
  std::istringstream in("{\"generator\": {\"na\xffme\": 1}}");
  std::ostringstream out;
  EXPECT_EQ(RunServeWorker("check", in, out), kExitBadSettings);
  const auto parts = DecodeWorkerParts(out.str());
  ASSERT_TRUE(parts);
  const WorkerPart* error = FindWorkerPart(*parts, "error");
  ASSERT_NE(error, nullptr);
  const auto parsed = nlohmann::json::parse(error->bytes);
  EXPECT_NE(parsed["message"].get<std::string>().find("not valid JSON"), std::string::npos) << error->bytes;
}

TEST(ServedAddressTest, LoopbackAddressesIncludeTheIpv4MappedOnes) {
  for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.1.2.3", "127.255.255.255", "::1",
                           "0:0:0:0:0:0:0:1", "::ffff:127.0.0.1", "::FFFF:127.9.9.9", "::ffff:7f00:1"})
    EXPECT_TRUE(IsLoopbackAddress(host)) << host;
  for (const char* host : {"0.0.0.0", "::", "10.0.0.1", "128.0.0.1", "::2", "::ffff:10.0.0.1", "::127.0.0.1",
                           "localhost.evil.example", "127.0.0.1.evil.example", "", "[::1]"})
    EXPECT_FALSE(IsLoopbackAddress(host)) << host;
}

TEST(ServedAddressTest, TheHostMustBeTheListeningAddressOrLocalhostWithThePort) {
  const struct {
    const char* header;
    ServedAddress served;
    bool own;
  } cases[] = {
      {"127.0.0.1:8080", {"127.0.0.1", 8080}, true},
      {"localhost:8080", {"127.0.0.1", 8080}, true},
      {"LOCALHOST:8080", {"::1", 8080}, true},
      {"[::1]:8080", {"::1", 8080}, true},
      {"[0:0::1]:8080", {"::1", 8080}, true},
      {"127.0.0.1:8080", {"::ffff:127.0.0.1", 8080}, true},
      {"localhost:8080", {"localhost", 8080}, true},
      {"127.0.0.1", {"127.0.0.1", 80}, true},
      {"127.0.0.1:80", {"127.0.0.1", 80}, true},
      {"192.168.1.5:8080", {"0.0.0.0", 8080}, true},
      {"[fe80::1]:8080", {"::", 8080}, true},
      {"127.0.0.1", {"127.0.0.1", 8080}, false},
      {"127.0.0.1:8081", {"127.0.0.1", 8080}, false},
      {"127.0.0.2:8080", {"127.0.0.1", 8080}, false},
      {"[::1]:8080", {"127.0.0.1", 8080}, false},
      {"evil.example:8080", {"127.0.0.1", 8080}, false},
      {"evil.example:8080", {"0.0.0.0", 8080}, false},
      {"localhost.:8080", {"127.0.0.1", 8080}, false},
      {"127.0.0.1:8080:1", {"127.0.0.1", 8080}, false},
      {"127.0.0.1:+8080", {"127.0.0.1", 8080}, false},
      {"127.0.0.1:08080", {"127.0.0.1", 8080}, true},  // the same port number
      {"127.0.0.1:", {"127.0.0.1", 8080}, false},
      {"[::1", {"::1", 8080}, false},
      {"::1:8080", {"::1", 8080}, false},
      {"[evil.example]:8080", {"127.0.0.1", 8080}, false},
      {"", {"127.0.0.1", 8080}, false},
      {":8080", {"127.0.0.1", 8080}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOwnHost(c.header, c.served), c.own) << c.header << " for " << c.served.host;
}

TEST(GenerationIdTest, IdsAre128RandomBitsInHex) {
  std::set<std::string> ids;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = NewGenerationId();
    ASSERT_EQ(id.size(), 32u);
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 1000u);
}

TEST(PagePolicyTest, OnlyThePagesOwnInlineScriptsAreAllowedByTheirHash) {
  const std::string page =
      "<html><head><script type=\"importmap\">{\"imports\": {}}</script>\n"
      "<SCRIPT type=\"module\" src=\"workbench.js\"></SCRIPT><script>\nx()</script></head></html>";
  EXPECT_EQ(InlineScripts(page), (std::vector<std::string>{"{\"imports\": {}}", "\nx()"}));
  const std::string policy = ContentSecurityPolicy(page);
  // printf '{"imports": {}}' | openssl sha256 -binary | base64
  EXPECT_NE(policy.find("script-src 'self' 'sha256-CJt/FpW3RQlGvqBeO/YK74xrTm1ctS6rLMJu1bV4fMc=' 'sha256-"),
            std::string::npos)
      << policy;
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
  EXPECT_EQ(policy.rfind("default-src 'none'; ", 0), 0u);
  EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos);
  EXPECT_EQ(ContentSecurityPolicy("<p>no scripts</p>").find("sha256"), std::string::npos);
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
