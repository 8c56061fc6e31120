#pragma once

// The frame in which every maze algorithm runs: storeys are built bottom-up, each one carved
// by the concrete algorithm (GenerateWithAlgorithm), cleaned of isolated floor positions and
// given an entrance and an exit. An upper storey starts at the exit of the storey below.

#include <cstdint>
#include <memory>
#include <vector>

#include "generation/virtual_map_generator_settings.h"
#include "model/generation_context.h"
#include "model/virtual_map.h"

namespace DungeonGenerator {

// The entrance and exit settings are the generator's own fields (a base), set by the kind's
// SetSettings or one by one.
class VirtualMapGenerator : public VirtualMapGeneratorSettings {
 public:
  VirtualMapGenerator() = default;
  virtual ~VirtualMapGenerator() = default;
  VirtualMapGenerator(const VirtualMapGenerator&) = default;
  VirtualMapGenerator& operator=(const VirtualMapGenerator&) = default;

  // When set, Generate logs "Added rocks!" after the rocks step. Nothing sets it.
  bool verbose = false;

  // Sets forceStartAndEndInRooms only.
  void Initialise(bool forceStartAndEndInRooms_);
  // Seeds the context's random source (with seed, or from the entropy source) and returns the seed used.
  std::uint32_t InitialiseSeed(bool useSeed, std::int32_t seed,
                               GenerationContext& context = GenerationContext::Default());

  // One map per storey, storey 0 first; width and height count floor positions. Zero or fewer
  // storeys give an empty list. Every storey is made in (and draws from) context.
  std::vector<std::shared_ptr<VirtualMap>> GenerateAllMaps(
      std::int32_t width, std::int32_t height, std::int32_t nStoreys,
      GenerationContext& context = GenerationContext::Default());
  // One storey, made in context. vmapBelow is the finished storey below, or nullptr for the
  // ground storey. A storey below without a usable exit is a StoreyWithoutStartError.
  std::shared_ptr<VirtualMap> Generate(std::int32_t width, std::int32_t height, std::int32_t storey_number,
                                       VirtualMap* vmapBelow,
                                       GenerationContext& context = GenerationContext::Default());

  // The concrete algorithm: resets map to rock and carves it. On an upper storey it carves
  // floor at vmapBelow->end, which becomes this storey's start. The base carves nothing.
  virtual void GenerateWithAlgorithm(VirtualMap& map, VirtualMap* vmapBelow);

  // Visited positions with no open passage and no connection become rock.
  void CreateRocks(VirtualMap& map);
  // Places start and end: the ground storey draws its entrance, an upper storey starts at the
  // end of the storey below; the exit is the first candidate at the wanted walk distance.
  void ComputeStartAndEnd(VirtualMap& map, VirtualMap* vmapBelow);
};

}  // namespace DungeonGenerator
