/*
 * Each handler tests the count from before its own change: two bodies entering, then leaving, see
 * 0, 1, 2, 1, so the door opens once and closes once.
 */
#include "game/abstract_open_doors.h"

namespace Dreadmere {

namespace {
std::string_view Caller(const engine::GameObject& body) { return body.CompareTag("Player") ? "Player" : ""; }
}  // namespace

void AbstractOpenDoors::OnTriggerEnter(engine::GameObject& other) {
  const int before = inside_objects_number++;
  if (before == 0) AnimateOpen(Caller(other));
}

void AbstractOpenDoors::OnTriggerExit(engine::GameObject& other) {
  const int before = inside_objects_number--;
  if (before == 1) AnimateClose(Caller(other));
}

}  // namespace Dreadmere
