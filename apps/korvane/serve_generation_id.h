#pragma once

// The ids of the workbench's generations. Whoever knows an id can fetch what it made, so ids are
// not counted up but drawn: 128 bits from the operating system's entropy source (never from the
// dungeon's seeded random source, whose draws the generations' bytes depend on).

#include <string>

namespace korvane_tool {

// 32 lower-case hex digits; throws std::system_error when the entropy source fails.
std::string NewGenerationId();

}  // namespace korvane_tool
