#pragma once

// The summary both the plugin and the program print for one settings file: the dungeon's seed, its
// storeys' sizes and walkable positions, then its --ascii picture.

#include <string>

std::string DungeonSummary(const std::string& settingsFile);
