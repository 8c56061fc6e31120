#include "apps/korvane/plain_stage_components.h"

#include <variant>

#include "components/bsp_virtual_map_generator_behaviour.h"
#include "components/digging_virtual_map_generator_behaviour.h"
#include "components/section_interpreter_behaviour.h"
#include "components/standard_map_interpreter_behaviour.h"
#include "components/tile_map_interpreter_behaviour.h"

namespace korvane_tool {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers without class template argument deduction of aggregates (clang 14).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void AttachVirtualMapGenerator(const VirtualMapGeneratorSection& section, engine::GameObject& object) {
  using namespace DungeonGenerator;
  std::visit(Overloaded{[&](const DiggingVirtualMapGeneratorSettings& s) {
                          object.AddComponent<DiggingVirtualMapGeneratorBehaviour>().SetSettings(s);
                        },
                        [&](const BSPVirtualMapGeneratorSettings& s) {
                          object.AddComponent<BSPVirtualMapGeneratorBehaviour>().SetSettings(s);
                        }},
             section.settings);
}

void AttachInterpreter(const InterpreterSection& section, engine::GameObject& object) {
  using namespace DungeonGenerator;
  std::visit(Overloaded{[&](const StandardMapInterpreterSettings& s) {
                          object.AddComponent<StandardMapInterpreterBehaviour>().Settings() = s;
                        },
                        [&](const TileMapInterpreterSettings& s) {
                          object.AddComponent<TileMapInterpreterBehaviour>().Settings() = s;
                        },
                        [&](const SectionMapInterpreterSettings& s) {
                          object.AddComponent<SectionMapInterpreterBehaviour>().Settings() = s;
                        }},
             section.settings);
}

}  // namespace korvane_tool
