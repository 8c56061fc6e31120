#pragma once

// A short fingerprint of everything a virtual dump holds (seed, log lines, and per storey the
// size, start, end, root, room cells, rooms and every cell instance), computed straight from
// the result without building the JSON. Two results have the same digest exactly when their
// dumps are equal, barring a 64-bit hash collision.

#include <cstdint>
#include <string>

#include "apps/korvane/virtual_generation.h"

namespace korvane_tool {

// FNV-1a over a fixed byte encoding; the same on every platform.
std::uint64_t VirtualDumpDigest(const VirtualGenerationResult& result);
// The digest as 16 lower-case hexadecimal digits.
std::string VirtualDumpDigestText(const VirtualGenerationResult& result);

}  // namespace korvane_tool
