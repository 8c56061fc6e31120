/*
 * Checks that GetObjects hands out the zone's own list: an object pushed through it counts beside
 * one added with AddObject, giving 2.
 */
#include "physical/physical_map_zone.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace DungeonGenerator {
namespace {

TEST(PhysicalMapZoneTest, GetObjectsIsTheZonesOwnList) {
  engine::Scene scene;
  auto zone = PhysicalMapZone::Create();
  zone->AddObject(&scene.CreateObject("a"));
  zone->GetObjects().push_back(&scene.CreateObject("b"));
  EXPECT_EQ(zone->objects.Count(), 2u);
}

}  // namespace
}  // namespace DungeonGenerator
