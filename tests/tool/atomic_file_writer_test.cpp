#include "apps/korvane/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, including nul bytes. A file that cannot be opened reads as an empty
// string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AtomicFileWriterTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  const fs::path dir = fs::temp_directory_path() / "korvane_atomic_writer";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "out.json";
  WriteFileAtomically(file, "first");
  // The length is given because a plain literal would end at the nul: 6 + 1 + 8 = 15 bytes.
  WriteFileAtomically(file, std::string("second\0with nul", 15));
  EXPECT_EQ(Read(file), std::string("second\0with nul", 15));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(AtomicFileWriterTest, AFailureNamesTheFileAndKeepsWhatWasThere) {
  const fs::path dir = fs::temp_directory_path() / "korvane_atomic_writer_fail";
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
  // The one entry is the target itself, so the temporary file was removed after the failed rename.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A missing parent folder is an error and is not created.
  EXPECT_THROW(WriteFileAtomically(dir / "missing" / "x.json", "data"), OutputFileError);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace korvane_tool
