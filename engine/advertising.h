#pragma once

// The advertising service the game initialises at start-up and shows at the end of a level.
//
// The default service contacts no network: it logs what it would show and counts the shows.
// The game finds the current service through CurrentAdvertising(); tests and platforms install
// their own with ReplaceCurrentAdvertising().

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  // Initialising again replaces the game identifier and test flag.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // True when an advertisement can be shown now.
  virtual bool IsReady() const = 0;
  // Returns whether an advertisement was shown. Showing before initialisation shows nothing.
  virtual bool Show() = 0;
};

class LoggingAdvertisingService : public AdvertisingService {
 public:
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady() const override { return initialized_; }
  bool Show() override;

  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }
  int ShowCount() const { return showCount_; }

 private:
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  int showCount_ = 0;
};

// A LoggingAdvertisingService until something else is installed.
AdvertisingService& CurrentAdvertising();

// Installs the service (a new LoggingAdvertisingService when null) and returns the one it
// replaces, so a test can put it back.
std::unique_ptr<AdvertisingService> ReplaceCurrentAdvertising(std::unique_ptr<AdvertisingService> service);

}  // namespace engine
