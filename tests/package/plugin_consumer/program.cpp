// The program: links libkorvane.so itself and prints the same summary as the plugin.
//
//   summary_program SETTINGS.json

#include <exception>
#include <iostream>

#include "summary.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: summary_program SETTINGS.json\n";
    return 2;
  }
  try {
    std::cout << DungeonSummary(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
