#include "korvane/writers.h"

#include <sstream>

#include "apps/korvane/built_glb.h"
#include "apps/korvane/piece_picture.h"
#include "apps/korvane/png_writer.h"
#include "apps/korvane/storey_picture.h"
#include "apps/korvane/virtual_dump.h"
#include "base/atomic_file_writer.h"
#include "library/internal.h"
#include "library/writers/ascii_text.h"

namespace korvane {

namespace {

using nlohmann::ordered_json;

// The tool's generation result for the dump writers.
korvane_tool::VirtualGenerationResult ResultOf(const Dungeon::Data& d) {
  korvane_tool::VirtualGenerationResult r;
  r.seed = d.seed;
  for (const LogLine& line : d.log) {
    // A level that is neither Warning nor Error becomes Info.
    const engine::LogLevel level = line.level == LogLevel::Warning ? engine::LogLevel::Warning
                                   : line.level == LogLevel::Error ? engine::LogLevel::Error
                                                                   : engine::LogLevel::Info;
    r.log.push_back(engine::LogEntry{level, line.text, {}});
  }
  // Copies the shared pointers only, so the result refers to the dungeon's own maps.
  r.storeys = d.maps;
  return r;
}

}  // namespace

std::string DumpJson(const Dungeon& dungeon) {
  std::ostringstream out;
  korvane_tool::WriteDump(out, ResultOf(DungeonAccess::Of(dungeon)),
                          dungeon.GetStage() == Stage::Virtual ? "virtual" : "interpreted");
  return out.str();
}

std::string BuiltDumpJson(const Dungeon& dungeon) {
  // Written as the tool writes it, while the built scene exists.
  std::ostringstream out;
  bool built = false;
  const korvane_tool::DriverGenerationResult run =
      BuildIn(std::make_shared<DungeonGenerator::GenerationContext>(), dungeon,
              [&](const korvane_tool::BuiltMap& map, const korvane_tool::VirtualGenerationResult& result) {
                built = true;
                korvane_tool::WriteDump(out, result, "built", &map);
              });
  if (!built) korvane_tool::WriteDump(out, run.generation, "built");
  return out.str();
}

std::string AsciiText(const Dungeon& dungeon) {
  return korvane_tool::AsciiPicture(DungeonAccess::Of(dungeon).maps);
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  try {
    base::WriteFileAtomically(file, text);
  } catch (const base::OutputFileError& e) {
    throw OutputError(e.what());
  }
}

void WritePng(const Dungeon& dungeon, const std::filesystem::path& file) {
  const auto& maps = DungeonAccess::Of(dungeon).maps;
  const int pixels = korvane_tool::PixelsPerCellFor(maps);
  try {
    korvane_tool::WritePng(file, dungeon.GetStage() == Stage::Virtual
                                     ? korvane_tool::RenderStoreys(maps, pixels)
                                     : korvane_tool::RenderPieceStoreys(maps, pixels));
  } catch (const base::OutputFileError& e) {
    throw OutputError(e.what());
  }
}

void WriteGltf(const Dungeon& dungeon, const std::filesystem::path& file, const GltfOptions& options) {
  std::optional<std::string> glb;
  std::string error = "the generation built no map";
  BuildIn(
      std::make_shared<DungeonGenerator::GenerationContext>(), dungeon,
      [&](const korvane_tool::BuiltMap& built, const korvane_tool::VirtualGenerationResult&) {
        if (!built.map.rootMapGo) return;
        // The tool's export: shared meshes, and each piece's origin in its node's extras.
        std::ostringstream bytes;
        if (korvane_tool::WriteBuiltGlb(built, bytes, &error, {options.gpuInstancing}))
          glb = std::move(bytes).str();
      },
      korvane_tool::PieceOutput::Records);
  if (!glb) throw OutputError("cannot export the dungeon as glTF: " + error);
  WriteTextFile(file, *glb);
}

}  // namespace korvane
