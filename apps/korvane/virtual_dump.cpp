#include "apps/korvane/virtual_dump.h"

#include <sstream>

#include "apps/korvane/built_dump.h"

namespace korvane_tool {

void WriteDump(std::ostream& out, const VirtualGenerationResult& result, std::string_view stage,
               const BuiltMap* builtMap) {
  std::function<void(CompactJsonWriter&)> builtKeys;
  if (builtMap) builtKeys = [builtMap](CompactJsonWriter& writer) { WriteBuiltObjects(writer, *builtMap); };
  WriteStoreysDump(out, StoreysDumpRun{result.seed, result.log, result.storeys}, stage, builtKeys);
}

std::string VirtualDumpText(const VirtualGenerationResult& result) {
  std::ostringstream text;
  WriteDump(text, result, "virtual");
  // From C++20 on, calling str() on an rvalue stream moves the text out instead of copying it.
  return std::move(text).str();
}

}  // namespace korvane_tool
