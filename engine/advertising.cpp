/*
 * Keeps the one current advertising service and implements the default one, which writes log lines
 * instead of showing anything. Callers reach the service through a shared slot that starts with
 * the logging version and is never left empty. Initialize has to come before Show, or the show is
 * refused and not counted.
 */
#include "engine/advertising.h"

#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

std::string Describe(const std::string& gameId, bool testMode) {
  return "game id \"" + gameId + "\", test mode " + (testMode ? "on" : "off");
}

// Created on the first call, so the order in which globals are initialised does not matter.
std::unique_ptr<AdvertisingService>& Slot() {
  static std::unique_ptr<AdvertisingService> current = std::make_unique<LoggingAdvertisingService>();
  return current;
}

}  // namespace

void LoggingAdvertisingService::Initialize(std::string_view gameId, bool testMode) {
  gameId_ = std::string(gameId);
  testMode_ = testMode;
  initialized_ = true;
  Log::Info("Advertising initialised (" + Describe(gameId_, testMode_) + ")");
}

bool LoggingAdvertisingService::Show() {
  if (!initialized_) {
    Log::Warning("Advertisement requested before the advertising service was initialised; nothing shown");
    return false;
  }
  ++showCount_;
  Log::Info("Advertising: would show an advertisement (" + Describe(gameId_, testMode_) + ")");
  return true;
}

// The reference is valid only while this service lives; do not keep it across a replacement.
AdvertisingService& CurrentAdvertising() { return *Slot(); }

std::unique_ptr<AdvertisingService> ReplaceCurrentAdvertising(std::unique_ptr<AdvertisingService> service) {
  // CurrentAdvertising dereferences the slot unchecked, so null must not be stored.
  if (!service) service = std::make_unique<LoggingAdvertisingService>();
  return std::exchange(Slot(), std::move(service));
}

}  // namespace engine
