/*
 * Checks the limits that tie settings fields to one another. The map's width, height and storeys
 * come first, from the file or from the component's defaults, and their product is held against
 * the total limit. The same width and height then bound the room fields of a Digging generator or
 * the split count of a BSP one. The code expects sections whose types and kind have been checked
 * already, as it reads them without tests of its own.
 */
#include "apps/korvane/settings_limits.h"

#include <cstdint>

#include "apps/korvane/settings_error.h"
#include "apps/korvane/settings_schema.h"
#include "apps/korvane/tool_limits.h"

namespace korvane_tool {
namespace {

// One section's integer fields: the file's value or the component's default.
class IntFields {
 public:
  // The lookup must use section_, not the moved-from parameter, and relies on section_ being
  // declared before component_. values_ points into root, which therefore has to outlive this
  // object.
  IntFields(const nlohmann::json& root, std::string section, std::string kind)
      : section_(std::move(section)), component_(FindSettingsComponent(section_, kind)) {
    if (root.contains(section_)) values_ = &root.at(section_);
  }
  bool Given(const std::string& key) const { return values_ && values_->contains(key); }
  // key must be a field of the component, because the result of Find is used without a null test.
  std::int64_t Value(const std::string& key) const {
    if (Given(key)) return values_->at(key).get<std::int64_t>();
    return component_->Find(key)->defaultValue.get<std::int64_t>();
  }
  std::string Path(const std::string& key) const { return section_ + "." + key; }

 private:
  std::string section_;
  const SettingsComponent* component_;
  const nlohmann::json* values_ = nullptr;
};

// An empty kind means there is no such section, and neither branch of limits by kind applies.
std::string KindOf(const nlohmann::json& root) {
  if (!root.contains("virtualMapGenerator")) return "";
  return root.at("virtualMapGenerator").at("kind").get<std::string>();
}

}  // namespace

void CheckSettingsLimits(const nlohmann::json& root, const std::string& file) {
  const IntFields generator(root, "generator", "");
  const std::int64_t width = generator.Value("MapWidth");
  const std::int64_t height = generator.Value("MapHeight");
  const std::int64_t storeys = generator.Value("numberOfStoreys");
  const std::int64_t total = width * height * storeys;
  if (total > kMaxTotalFloorPositions) {
    // Blame a key that is in the file: the storeys when given, else the larger given side.
    std::string key = "numberOfStoreys";
    // With both sides given, the larger is blamed and a tie goes to the width: 300 x 400 names
    // MapHeight, 400 x 400 names MapWidth. With one side given, that one is named, even if the
    // other's default is larger.
    if (!generator.Given(key)) {
      const bool w = generator.Given("MapWidth"), h = generator.Given("MapHeight");
      key = w && (!h || width >= height) ? "MapWidth" : "MapHeight";
    }
    throw SettingsError(file, generator.Path(key),
                        "MapWidth x MapHeight x numberOfStoreys is " + std::to_string(width) + " x " +
                            std::to_string(height) + " x " + std::to_string(storeys) + " = " +
                            std::to_string(total) + " floor positions, more than the limit of " +
                            std::to_string(kMaxTotalFloorPositions));
  }

  const std::string kind = KindOf(root);
  if (kind == "Digging") {
    const IntFields digging(root, "virtualMapGenerator", kind);
    // Tests only keys the file gives, so a default above the limit passes. The limit itself is
    // allowed: on a map 40 wide, minRoomWidth 40 passes and 41 is refused.
    const auto atMost = [&](const std::string& key, std::int64_t limit, const std::string& what) {
      if (!digging.Given(key) || digging.Value(key) <= limit) return;
      throw SettingsError(file, digging.Path(key),
                          "must be at most " + what + " (" + std::to_string(limit) + "), found " +
                              std::to_string(digging.Value(key)));
    };
    atMost("minRoomWidth", width, "MapWidth, the map's width in floor positions");
    atMost("maxRoomWidth", width, "MapWidth, the map's width in floor positions");
    atMost("minRoomHeight", height, "MapHeight, the map's height in floor positions");
    atMost("maxRoomHeight", height, "MapHeight, the map's height in floor positions");
    // Room counts are bounded by one storey's area, not by the total over all storeys: a 40 x 30
    // map allows 1200.
    atMost("minRooms", width * height, "MapWidth x MapHeight, the storey's floor positions");
    atMost("maxRooms", width * height, "MapWidth x MapHeight, the storey's floor positions");
  } else if (kind == "BSP") {
    const IntFields bsp(root, "virtualMapGenerator", kind);
    // By the rule in the message below, a 64 x 100 map allows 9 splits: log2 of 64 is 6, times
    // 1.5.
    const std::int32_t limit =
        MaxBspSplitsFor(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    if (bsp.Given("nSplits") && bsp.Value("nSplits") > limit) {
      throw SettingsError(
          file, bsp.Path("nSplits"),
          "must be at most " + std::to_string(limit) + " for a map of " + std::to_string(width) + " x " +
              std::to_string(height) +
              " floor positions (1.5 x log2 of the shorter side, rounded down; deeper trees cut areas too "
              "thin to hold rooms), found " +
              std::to_string(bsp.Value("nSplits")));
    }
  }
}

}  // namespace korvane_tool
