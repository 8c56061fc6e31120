// Streams the built pieces of a 3D dungeon to CSV.
//
// korvane::Build places every piece of an interpreted dungeon the way the chosen renderer does and
// hands each placed piece to a PieceSink as a plain record: which asset, where, turned how. A game
// with an engine of its own instantiates its objects from these records; here they become CSV.

#include <iostream>

#include <korvane/korvane.h>

namespace {

// A sink that writes one CSV line per piece.
class CsvSink : public korvane::PieceSink {
 public:
  explicit CsvSink(std::ostream& out) : out_(out) {
    out_ << "storey,x,y,cellType,template,px,py,pz,rx,ry,rz,static\n";
  }
  void Piece(const korvane::PieceRecord& r) override {
    out_ << r.storey << ',' << r.grid.x << ',' << r.grid.y << ',' << r.cellType << ','
         << r.templateName.value_or("") << ',' << r.position[0] << ',' << r.position[1] << ','
         << r.position[2] << ',' << r.rotation[0] << ',' << r.rotation[1] << ',' << r.rotation[2] << ','
         << (r.isStatic ? 1 : 0) << '\n';
  }

 private:
  std::ostream& out_;
};

}  // namespace

int main() {
  korvane::Settings settings;
  settings.generator.MapWidth = 5;
  settings.generator.MapHeight = 5;
  settings.generator.seed = 7;
  settings.generator.useSeed = true;
  // Two storeys joined by stairs, built as 3D pieces.
  settings.generator.mapDimensionsType = korvane::MapDimensions::ThreeDee;
  settings.generator.numberOfStoreys = 2;
  settings.generator.multiStorey = true;
  settings.virtualMapGenerator = korvane::Section("Digging").Set("createRooms", true);
  // The interpreter turns cells into pieces; the physical map places them.
  settings.interpreter = korvane::Section("Standard").Set("drawDoors", true);
  settings.physicalMap = korvane::Section("Meshes3D").Set("createEntranceAndExit", true);

  try {
    CsvSink sink(std::cout);
    korvane::Build(korvane::Generate(settings), sink);
  } catch (const korvane::SettingsError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const korvane::GenerationError& e) {
    std::cerr << "generation failed: " << e.what() << '\n';
    return 3;
  }
  return 0;
}
