#pragma once

// Test services for the menu and credits scenes: an in-memory preference store, a logging
// advertising service and a recording web opener are installed for the fixture's lifetime, and
// a skin whose custom styles are named "custom0" ... "custom7" shows which style a control used.

#include <memory>
#include <string>

#include "engine/advertising.h"
#include "engine/cursor.h"
#include "engine/gui.h"
#include "engine/preferences_current.h"
#include "engine/preferences_in_memory.h"
#include "engine/web_opener.h"

namespace Dreadmere::testing {

class MenuTestServices {
 public:
  MenuTestServices() {
    auto store = std::make_unique<engine::InMemoryPreferenceStore>();
    store_ = store.get();
    previousStore_ = engine::ReplaceCurrentPreferences(std::move(store));
    auto ads = std::make_unique<engine::LoggingAdvertisingService>();
    ads_ = ads.get();
    previousAds_ = engine::ReplaceCurrentAdvertising(std::move(ads));
    auto opener = std::make_unique<engine::RecordingWebOpener>();
    opener_ = opener.get();
    previousOpener_ = engine::ReplaceCurrentWebOpener(std::move(opener));
    engine::Cursor::Reset();
  }
  ~MenuTestServices() {
    engine::ReplaceCurrentPreferences(std::move(previousStore_));
    engine::ReplaceCurrentAdvertising(std::move(previousAds_));
    engine::ReplaceCurrentWebOpener(std::move(previousOpener_));
    engine::Cursor::Reset();
  }
  MenuTestServices(const MenuTestServices&) = delete;
  MenuTestServices& operator=(const MenuTestServices&) = delete;

  engine::InMemoryPreferenceStore& store() { return *store_; }
  engine::LoggingAdvertisingService& ads() { return *ads_; }
  engine::RecordingWebOpener& opener() { return *opener_; }

  static std::shared_ptr<const engine::GuiSkin> NamedStylesSkin() {
    auto skin = std::make_shared<engine::GuiSkin>();
    for (int i = 0; i < 9; ++i) {
      engine::GuiStyle style;
      style.name = "custom" + std::to_string(i);
      skin->customStyles.push_back(style);
    }
    return skin;
  }

 private:
  engine::InMemoryPreferenceStore* store_ = nullptr;
  engine::LoggingAdvertisingService* ads_ = nullptr;
  engine::RecordingWebOpener* opener_ = nullptr;
  std::unique_ptr<engine::PreferenceStore> previousStore_;
  std::unique_ptr<engine::AdvertisingService> previousAds_;
  std::unique_ptr<engine::WebOpener> previousOpener_;
};

}  // namespace Dreadmere::testing
