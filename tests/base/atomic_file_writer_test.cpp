#include "base/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "tests/support/scratch_folder.h"

namespace base {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AtomicFileWriterTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  const fs::path dir = korvane_test::ProcessTemporaryPath("korvane_atomic_writer");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "out.json";
  WriteFileAtomically(file, "first");
  WriteFileAtomically(file, std::string("second\0with nul", 15));
  EXPECT_EQ(Read(file), std::string("second\0with nul", 15));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(AtomicFileWriterTest, AFailureNamesTheFileAndKeepsWhatWasThere) {
  const fs::path dir = korvane_test::ProcessTemporaryPath("korvane_atomic_writer_fail");
  fs::remove_all(dir);
  fs::create_directories(dir / "target");
  // The target is a directory: the rename over it fails after the bytes were written.
  try {
    WriteFileAtomically(dir / "target", "data");
    FAIL();
  } catch (const OutputFileError& e) {
    EXPECT_NE(std::string(e.what()).find("target"), std::string::npos);
  }
  EXPECT_TRUE(fs::is_directory(dir / "target"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_THROW(WriteFileAtomically(dir / "missing" / "x.json", "data"), OutputFileError);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// A process killed while it writes leaves no file behind: the temporary file has no name until
// the outputs are committed.
TEST(OutputSetTest, AKilledWriterLeavesNothingVisible) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_output_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputSet outputs;
    outputs.Write(dir / "a.png", std::string(1 << 20, 'x'));
    outputs.Open(dir / "b.json") << std::string(1 << 20, 'y');
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
  fs::remove_all(dir);
}

TEST(OutputSetTest, NothingIsReplacedWhenOneOutputCannotBeMade) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_output_set_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteFileAtomically(dir / "a.txt", "old");
  {
    OutputSet outputs;
    outputs.Write(dir / "a.txt", "new");
    EXPECT_THROW(outputs.Open(dir / "missing" / "b.txt"), OutputFileError);
  }
  EXPECT_EQ(Read(dir / "a.txt"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  OutputSet outputs;
  outputs.Write(dir / "a.txt", "new");
  outputs.Open(dir / "c.txt") << "streamed";
  outputs.Commit();
  EXPECT_EQ(Read(dir / "a.txt"), "new");
  EXPECT_EQ(Read(dir / "c.txt"), "streamed");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace base

namespace base {
namespace {

TEST(OutputSetTest, AStreamedFileIsWholeOrNotThere) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_output_stream_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteFileAtomically(dir / "s.txt", [](std::ostream& out) {
    for (int i = 0; i < 100000; ++i) out << i << '\n';
  });
  EXPECT_EQ(Read(dir / "s.txt").size(), 588890u);
  EXPECT_THROW(WriteFileAtomically(dir / "t.txt",
                                   [](std::ostream& out) {
                                     out << "part";
                                     throw OutputFileError("made up");
                                   }),
               OutputFileError);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace base
