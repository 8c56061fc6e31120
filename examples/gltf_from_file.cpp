// Writes a glTF from a settings file.
//
//   gltf_from_file SETTINGS.json OUT.glb
//
// Settings files are the korvane tool's own (docs/dungeon-files.md); a refused file names the key.
// WriteGltf runs the whole pipeline and writes the built map, every piece with its mesh, transform
// and colour, as one binary glTF file, replaced atomically.

#include <iostream>

#include <korvane/korvane.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gltf_from_file SETTINGS.json OUT.glb\n";
    return 2;
  }
  try {
    const korvane::Settings settings = korvane::Settings::FromFile(argv[1]);
    const korvane::Dungeon dungeon = korvane::Generate(settings);
    korvane::WriteGltf(dungeon, argv[2]);
    std::cout << "wrote " << argv[2] << " (seed " << dungeon.Seed() << ", " << dungeon.StoreyCount()
              << " storeys)\n";
  } catch (const korvane::SettingsError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const korvane::GenerationError& e) {
    std::cerr << "generation failed: " << e.what() << '\n';
    return 3;
  } catch (const korvane::OutputError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
