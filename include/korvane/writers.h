#pragma once

// Writers of the korvane tool's outputs over the library's types. The JSON dumps are the tool's
// "korvane-dump/1" format (docs/dungeon-files.md); files are written to a temporary file and
// renamed over the target, so a failure never leaves a partial file. A failed write throws
// OutputError naming the file.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "korvane/dungeon.h"

namespace korvane {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The dump of the dungeon's stage: "virtual" or "interpreted", as the tool writes it.
std::string DumpJson(const Dungeon& dungeon);
// The "built" dump: the interpreted storeys and every built object with the markers.
std::string BuiltDumpJson(const Dungeon& dungeon);
// Every storey's text picture, storey 0 first.
std::string AsciiText(const Dungeon& dungeon);

// A top-down picture of every storey, side by side, as the tool's --png draws it: cells of a
// virtual dungeon, pieces of an interpreted one.
void WritePng(const Dungeon& dungeon, const std::filesystem::path& file);
// The built map as binary glTF (every piece with its mesh, transform and colour or texture).
void WriteGltf(const Dungeon& dungeon, const std::filesystem::path& file);
// Writes text to a file atomically.
void WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace korvane
