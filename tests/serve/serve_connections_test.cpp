// The workbench server against clients that open connections and send nothing, or send their
// request a little at a time: a request of another client is still answered while they hold
// their connections, and they are cut off at the idle time or the request deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/serve_server.h"
#include "apps/korvane/settings_schema.h"
#include "tests/serve/raw_connection.h"

namespace korvane_tool {
namespace {

using korvane_serve_test::BodyOf;
using korvane_serve_test::RawConnection;
using korvane_serve_test::StatusOf;
using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::seconds;

class ServeConnectionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (server_) {
      server_->Stop();
      thread_.join();
    }
  }
  void Start(ConnectionLimits limits) {
    WorkbenchOptions options;
    options.workerExecutable = KORVANE_PROGRAM;
    options.schema = SettingsSchemaJson();
    options.connections = limits;
    server_ = std::make_unique<WorkbenchServer>(std::move(options));
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
  }
  std::string Request(const std::string& path = "/api/limits") const {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) + "\r\n\r\n";
  }
  // The status of a whole request sent at once from the address.
  int Answered(const std::string& from = "127.0.0.1") {
    RawConnection client(port_, from);
    EXPECT_TRUE(client.Connected()) << from;
    EXPECT_TRUE(client.Send(Request()));
    return StatusOf(client.ReadAnswer(seconds(30)));
  }
  // The answer to a request from the address once it is `status`: the server counts a connection
  // opened or closed a moment later on a busy machine, so a fixed wait alone would race it.
  std::string AnswerOnceItIs(int status, const std::string& from) {
    const auto deadline = std::chrono::steady_clock::now() + seconds(20);
    std::string answer;
    do {
      RawConnection client(port_, from);
      EXPECT_TRUE(client.Connected()) << from;
      EXPECT_TRUE(client.Send(Request()));
      answer = client.ReadAnswer(seconds(30));
      if (StatusOf(answer) == status) break;
      std::this_thread::sleep_for(milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return answer;
  }
  // Connections from addresses 127.0.0.<first> onwards, one each.
  std::vector<std::unique_ptr<RawConnection>> Open(int count, int first) {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < count; ++i) {
      connections.push_back(std::make_unique<RawConnection>(port_, "127.0.0." + std::to_string(first + i)));
      EXPECT_TRUE(connections.back()->Connected());
    }
    return connections;
  }
  // True when none of the connections has been closed by the server so far.
  static bool AllOpen(std::vector<std::unique_ptr<RawConnection>>& connections) {
    for (auto& c : connections) {
      c->ReadUntilClosed(milliseconds(1));
      if (c->ClosedByServer()) return false;
    }
    return true;
  }

  std::unique_ptr<WorkbenchServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// The library's fixed pool of threads was taken by idle connections, and the next request waited
// until they timed out.
TEST_F(ServeConnectionsTest, TwentyIdleConnectionsDoNotKeepARequestFromBeingAnswered) {
  ConnectionLimits limits;
  limits.idleTimeout = seconds(120);
  Start(limits);
  auto idle = Open(20, 2);
  // Every idle connection has been taken up by the server before the request is made.
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(Answered(), 200);
  EXPECT_TRUE(AllOpen(idle)) << "the request was answered only once idle connections were dropped";
  // And each of the idle ones can still make its request.
  ASSERT_TRUE(idle[7]->Send(Request()));
  EXPECT_EQ(StatusOf(idle[7]->ReadAnswer(seconds(30))), 200);
}

TEST_F(ServeConnectionsTest, AnIdleConnectionIsClosedAfterTheIdleTime) {
  ConnectionLimits limits;
  limits.idleTimeout = milliseconds(300);
  Start(limits);
  RawConnection idle(port_);
  EXPECT_EQ(idle.ReadUntilClosed(seconds(30)), "");
  EXPECT_TRUE(idle.ClosedByServer());
  // Between two requests too.
  RawConnection kept(port_);
  ASSERT_TRUE(kept.Send(Request()));
  EXPECT_EQ(StatusOf(kept.ReadAnswer(seconds(30))), 200);
  kept.ReadUntilClosed(seconds(30));
  EXPECT_TRUE(kept.ClosedByServer());
}

// One header line every few seconds kept each connection's thread; with every thread held, no
// other request was answered.
TEST_F(ServeConnectionsTest, SixteenSlowHeaderClientsNeitherFreezeTheServerNorOutliveTheDeadline) {
  ConnectionLimits limits;
  limits.requestDeadline = seconds(3);
  Start(limits);
  auto slow = Open(16, 2);
  for (auto& c : slow) ASSERT_TRUE(c->Send("GET /api/limits HTTP/1.1\r\n"));
  std::vector<std::string> answers(slow.size());
  std::vector<bool> cut(slow.size(), false);
  bool othersAnswered = false;
  const auto started = std::chrono::steady_clock::now();
  for (int line = 0; line < 100; ++line) {
    for (std::size_t i = 0; i < slow.size(); ++i) {
      if (cut[i]) continue;
      if (!slow[i]->Send("X-Slow-" + std::to_string(line) + ": 1\r\n")) cut[i] = true;
      answers[i] += slow[i]->ReadUntilClosed(milliseconds(1));
      if (slow[i]->ClosedByServer()) cut[i] = true;
    }
    if (line == 2) {
      EXPECT_EQ(Answered(), 200);
      othersAnswered = true;
      EXPECT_TRUE(AllOpen(slow)) << "the request was answered only once the slow clients were cut off";
    }
    if (std::all_of(cut.begin(), cut.end(), [](bool c) { return c; })) break;
    std::this_thread::sleep_for(milliseconds(200));
  }
  EXPECT_TRUE(othersAnswered);
  for (std::size_t i = 0; i < slow.size(); ++i) {
    answers[i] += slow[i]->ReadUntilClosed(seconds(5));
    EXPECT_TRUE(slow[i]->ClosedByServer()) << i;
    ASSERT_EQ(StatusOf(answers[i]), 408) << i << "\n" << answers[i];
    EXPECT_EQ(json::parse(BodyOf(answers[i]))["error"]["message"],
              "the request did not arrive whole (headers and body) within 3 s of its first byte");
  }
  // Cut off at their deadline, not at the end of the drip (100 lines, 20 s).
  EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(19));
}

TEST_F(ServeConnectionsTest, ABodySentAByteAtATimeIsCutOffAtTheDeadline) {
  ConnectionLimits limits;
  limits.requestDeadline = seconds(1);
  Start(limits);
  RawConnection slow(port_);
  ASSERT_TRUE(slow.Send("POST /api/generate HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                        "\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n"));
  std::string answer;
  int sent = 0;
  for (; sent < 100 && !slow.ClosedByServer(); ++sent) {
    if (!slow.Send(" ")) break;
    answer += slow.ReadUntilClosed(milliseconds(100));
  }
  answer += slow.ReadUntilClosed(seconds(5));
  EXPECT_LT(sent, 100);
  ASSERT_EQ(StatusOf(answer), 408) << answer;
  EXPECT_TRUE(slow.ClosedByServer());
  EXPECT_EQ(Answered(), 200);
}

TEST_F(ServeConnectionsTest, AClientOverItsConnectionLimitIsRefusedAndOthersAreServed) {
  ConnectionLimits limits;
  limits.perClient = 3;
  limits.total = 5;
  limits.idleTimeout = seconds(120);
  Start(limits);
  auto held = Open(1, 5);
  for (int i = 0; i < 2; ++i) held.push_back(std::make_unique<RawConnection>(port_, "127.0.0.5"));
  const std::string refused = AnswerOnceItIs(503, "127.0.0.5");
  ASSERT_EQ(StatusOf(refused), 503) << refused;
  EXPECT_EQ(json::parse(BodyOf(refused))["error"]["message"],
            "this client has 3 connections to the server open already: close one first");
  EXPECT_EQ(Answered("127.0.0.1"), 200);

  // Five open in all: a sixth client is refused too, until one of them closes.
  auto more = Open(2, 6);
  const std::string full = AnswerOnceItIs(503, "127.0.0.9");
  ASSERT_EQ(StatusOf(full), 503) << full;
  EXPECT_EQ(json::parse(BodyOf(full))["error"]["message"],
            "the server has 5 connections open already: try again shortly");
  held.pop_back();
  EXPECT_EQ(StatusOf(AnswerOnceItIs(200, "127.0.0.5")), 200);
}

}  // namespace
}  // namespace korvane_tool
