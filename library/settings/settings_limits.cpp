#include "library/settings/settings_limits.h"

#include <cstdint>

#include "library/settings/plain_settings_kinds.h"
#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

// The generator section's integer fields: the file's value or the driver's default.
class GeneratorFields {
 public:
  explicit GeneratorFields(const nlohmann::json& root) : kind_(FindPlainSettingsKind("generator", "")) {
    if (root.contains("generator")) values_ = &root.at("generator");
  }
  bool Given(const std::string& key) const { return values_ && values_->contains(key); }
  std::int64_t Value(const std::string& key) const {
    if (Given(key)) return values_->at(key).get<std::int64_t>();
    return kind_->Find(key)->defaultValue.get<std::int64_t>();
  }

 private:
  const SettingsKind* kind_;
  const nlohmann::json* values_ = nullptr;
};

}  // namespace

void CheckSettingsLimits(const nlohmann::json& root, const std::string& file, const WorkLimits& limits) {
  const GeneratorFields generator(root);
  const std::int64_t width = generator.Value("MapWidth");
  const std::int64_t height = generator.Value("MapHeight");
  const std::int64_t storeys = generator.Value("numberOfStoreys");
  // Each factor is already within its own bounds, so the product fits in 64 bits.
  const std::int64_t total = width * height * storeys;
  if (total <= limits.maxFloorPositions) return;
  // Blame a key that is in the file: the storeys when given, else the larger given side.
  std::string key = "numberOfStoreys";
  if (!generator.Given(key)) {
    const bool w = generator.Given("MapWidth"), h = generator.Given("MapHeight");
    key = w && (!h || width >= height) ? "MapWidth" : "MapHeight";
  }
  throw SettingsError(file, "generator." + key,
                      "MapWidth x MapHeight x numberOfStoreys is " + std::to_string(width) + " x " +
                          std::to_string(height) + " x " + std::to_string(storeys) + " = " +
                          std::to_string(total) + " floor positions, more than the limit of " +
                          std::to_string(limits.maxFloorPositions) +
                          " (about 100 bytes of memory each); raise the limit with --max-floor-positions " +
                          std::to_string(total) + " (or korvane::Limits::maxFloorPositions in the library)");
}

}  // namespace korvane_tool
