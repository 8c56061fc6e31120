// korvane_corpus: the regression corpus of dungeon dumps.
//
//   korvane_corpus write TABLE                  digests every case into TABLE (on purpose only)
//   korvane_corpus check TABLE [--shard K/N] [--small] [--every M]
//                                               regenerates the cases of shard K of N (all by
//                                               default; --small leaves out the large maps,
//                                               --every M keeps every M-th case of the shard)
//                                               and names every case and stage whose dump
//                                               differs
//   korvane_corpus settings DIR                 writes every case's settings file into DIR
//
// Each line of the table is "NAME VIRTUAL INTERPRETED BUILT": the SHA-256 of the tool's dump of
// each stage, or "exitN" where the tool ended with status N. Any change in the draws, in what a
// stage carves or builds, or in how a dump is written shows up here.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/korvane/generate_command.h"
#include "tests/corpus/corpus_cases.h"
#include "tests/corpus/sha256.h"

namespace korvane_corpus {
namespace {

namespace fs = std::filesystem;

const char* const kStages[] = {"virtual", "interpreted", "built"};

struct Digests {
  std::string stages[3];
  std::string Line(const std::string& name) const {
    return name + " " + stages[0] + " " + stages[1] + " " + stages[2];
  }
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvane-corpus-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Digests DigestCase(const CorpusCase& c, const fs::path& scratch) {
  const fs::path file = scratch / "settings.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << c.settings;
  Digests digests;
  for (int i = 0; i < 3; ++i) {
    korvane_tool::GenerateOptions options;
    options.settingsFile = file;
    options.dump = kStages[i];
    std::ostringstream out;
    std::ostringstream err;
    const int status = korvane_tool::RunGenerateCommand(options, out, err);
    digests.stages[i] = status == 0 ? Sha256Hex(out.str()) : "exit" + std::to_string(status);
  }
  return digests;
}

bool SelfCheck() {
  return Sha256Hex("abc") == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" &&
         Sha256Hex(std::string(1000, 'a')) ==
             "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3";
}

int Write(const fs::path& table) {
  ScratchFolder scratch;
  std::ostringstream text;
  text << "# Regression corpus: NAME VIRTUAL INTERPRETED BUILT (SHA-256 of each dump, or exitN).\n"
       << "# Rewritten only on purpose: build/test-release/tests/corpus/korvane_corpus write "
          "tests/data/corpus.sha256\n";
  for (const CorpusCase& c : CorpusCases()) text << DigestCase(c, scratch.path()).Line(c.name) << "\n";
  std::ofstream(table, std::ios::binary | std::ios::trunc) << text.str();
  return 0;
}

std::map<std::string, std::string> ReadTable(const fs::path& table) {
  std::map<std::string, std::string> lines;
  std::ifstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    lines[line.substr(0, line.find(' '))] = line;
  }
  return lines;
}

// "NAME: STAGE differs (expected X, got Y)" for each stage of the case that differs.
std::string Differences(const std::string& name, const std::string& expectedLine, const Digests& got) {
  std::istringstream fields(expectedLine);
  std::string ignoredName;
  fields >> ignoredName;
  std::string text;
  for (int i = 0; i < 3; ++i) {
    std::string expected;
    fields >> expected;
    if (expected != got.stages[i])
      text += "korvane_corpus: " + name + ": " + kStages[i] + " differs (expected " + expected + ", got " +
              got.stages[i] + ")\n";
  }
  return text;
}

int Check(const fs::path& table, int shard, int shards, bool smallOnly, int every) {
  const std::map<std::string, std::string> expected = ReadTable(table);
  if (expected.empty()) {
    std::cerr << "korvane_corpus: " << table << " has no entries\n";
    return 1;
  }
  ScratchFolder scratch;
  const std::vector<CorpusCase> cases = CorpusCases();
  int passed = 0;
  int failed = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CorpusCase& c = cases[i];
    const auto n = static_cast<std::size_t>(shards);
    if (static_cast<int>(i % n) != shard || (smallOnly && c.large)) continue;
    if ((i / n) % static_cast<std::size_t>(every) != 0) continue;
    const auto at = expected.find(c.name);
    const Digests got = DigestCase(c, scratch.path());
    if (at != expected.end() && at->second == got.Line(c.name)) {
      ++passed;
      continue;
    }
    // Every case that differs is named with its stages; the first one's settings are shown too.
    if (at == expected.end())
      std::cerr << "korvane_corpus: " << c.name << ": not in the table (got " << got.Line(c.name) << ")\n";
    else
      std::cerr << Differences(c.name, at->second, got);
    if (failed++ == 0) std::cerr << "  settings of " << c.name << ":\n" << c.settings << "\n";
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

int WriteSettings(const fs::path& folder) {
  fs::create_directories(folder);
  for (const CorpusCase& c : CorpusCases())
    std::ofstream(folder / (c.name + ".json"), std::ios::binary | std::ios::trunc) << c.settings << "\n";
  return 0;
}

int Usage() {
  std::cerr << "usage: korvane_corpus write TABLE | check TABLE [--shard K/N] [--small] [--every M] | "
               "settings DIR\n";
  return 2;
}

}  // namespace
}  // namespace korvane_corpus

int main(int argc, char** argv) {
  using namespace korvane_corpus;
  if (!SelfCheck()) {
    std::cerr << "korvane_corpus: SHA-256 self-check failed\n";
    return 1;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return Usage();
  if (args[0] == "write" && args.size() == 2) return Write(args[1]);
  if (args[0] == "settings" && args.size() == 2) return WriteSettings(args[1]);
  if (args[0] != "check") return Usage();
  int shard = 0;
  int shards = 1;
  bool smallOnly = false;
  int every = 1;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--small") {
      smallOnly = true;
    } else if (args[i] == "--every" && i + 1 < args.size()) {
      if (std::sscanf(args[++i].c_str(), "%d", &every) != 1 || every < 1) return Usage();
    } else if (args[i] == "--shard" && i + 1 < args.size()) {
      if (std::sscanf(args[++i].c_str(), "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 ||
          shard >= shards)
        return Usage();
    } else {
      return Usage();
    }
  }
  return Check(args[1], shard, shards, smallOnly, every);
}
