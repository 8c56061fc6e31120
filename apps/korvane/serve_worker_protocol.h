#pragma once

// What the workbench server and its generation worker process say to each other. The server
// starts "korvane serve --worker JOB" with the settings text on standard input; the worker
// answers on standard output with named parts, each framed as "NAME LENGTH\n" and LENGTH bytes,
// and exits with the tool's status (0, 2 settings refused, 3 generation failed).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

struct WorkerPart {
  std::string name;
  std::string bytes;
};

// Jobs a worker runs.
namespace worker_jobs {
// Summary, log, stage availability and the pictures of every stage and storey.
inline constexpr std::string_view kBundle = "bundle";
// "dump:virtual", "dump:interpreted", "dump:built": the dump exactly as "korvane generate --dump".
inline constexpr std::string_view kDumpPrefix = "dump:";
// The binary glTF exactly as "korvane export".
inline constexpr std::string_view kGltf = "gltf";
// The list of built-in assets (no settings are read).
inline constexpr std::string_view kAssets = "assets";
// Only reads and checks the settings.
inline constexpr std::string_view kCheck = "check";
}  // namespace worker_jobs

// The parts that name the file a dump or glTF job wrote into its scratch folder.
inline constexpr std::string_view kWorkerDumpFilePart = "dump-file";
inline constexpr std::string_view kWorkerGlbFilePart = "glb-file";

// True for a job name the worker knows.
bool IsWorkerJob(std::string_view job);

std::string EncodeWorkerPart(std::string_view name, std::string_view bytes);
// Every part of a worker's output, in order; nullopt when the output is not a whole sequence
// of parts (a worker that died while writing).
std::optional<std::vector<WorkerPart>> DecodeWorkerParts(std::string_view output);
// The first part of that name, or nullptr.
const WorkerPart* FindWorkerPart(const std::vector<WorkerPart>& parts, std::string_view name);

}  // namespace korvane_tool
