#pragma once

// The dump of a run of the tool (library/writers/storeys_dump.h), with the built map's keys when
// the run built one.

#include <ostream>
#include <string>
#include <string_view>

#include "apps/korvane/built_map.h"
#include "apps/korvane/virtual_generation.h"
#include "library/writers/storeys_dump.h"

namespace korvane_tool {

// "format", "stage", "seed", "log" and "storeys"; with builtMap also the built map's "objects",
// "mapRotation" and "markers" (apps/korvane/built_dump.h). Ends with a line feed. The caller
// checks the stream.
void WriteDump(std::ostream& out, const VirtualGenerationResult& result, std::string_view stage,
               const BuiltMap* builtMap = nullptr);

// The virtual dump as text.
std::string VirtualDumpText(const VirtualGenerationResult& result);

}  // namespace korvane_tool
