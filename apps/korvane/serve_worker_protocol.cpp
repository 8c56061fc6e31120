/*
 * Checks job names and converts between named parts and the byte stream that carries them.
 * Encoding puts the name and the byte count on a header line, so the bytes themselves may hold
 * newlines or zeros. Decoding walks the stream header by header and gives up on the first one that
 * does not fit.
 */
#include "apps/korvane/serve_worker_protocol.h"

#include <charconv>

namespace korvane_tool {

bool IsWorkerJob(std::string_view job) {
  using namespace worker_jobs;
  if (job == kBundle || job == kGltf || job == kAssets || job == kCheck) return true;
  if (!job.starts_with(kDumpPrefix)) return false;
  const std::string_view stage = job.substr(kDumpPrefix.size());
  return stage == "virtual" || stage == "interpreted" || stage == "built";
}

std::string EncodeWorkerPart(std::string_view name, std::string_view bytes) {
  std::string framed(name);
  framed += ' ';
  framed += std::to_string(bytes.size());
  framed += '\n';
  framed += bytes;
  return framed;
}

// "log 3\nabc" gives one part, while "log 5\nabc" is refused as cut short. Empty output is a valid
// sequence of no parts.
std::optional<std::vector<WorkerPart>> DecodeWorkerParts(std::string_view output) {
  std::vector<WorkerPart> parts;
  while (!output.empty()) {
    const std::size_t lineEnd = output.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    const std::string_view header = output.substr(0, lineEnd);
    // Searching from the right lets a name contain spaces, though not a newline.
    const std::size_t space = header.rfind(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    std::size_t length = 0;
    const std::string_view digits = header.substr(space + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // Comparing end refuses trailing characters, as in "3x"; a length too large for size_t sets
    // error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    output.remove_prefix(lineEnd + 1);
    if (length > output.size()) return std::nullopt;
    parts.push_back({std::string(header.substr(0, space)), std::string(output.substr(0, length))});
    output.remove_prefix(length);
  }
  return parts;
}

const WorkerPart* FindWorkerPart(const std::vector<WorkerPart>& parts, std::string_view name) {
  for (const WorkerPart& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

}  // namespace korvane_tool
