#pragma once

// Opening a web address in the user's browser.
//
// Only http:// and https:// addresses are opened; anything else is refused with a logged
// warning. The desktop form starts the desktop's opener program as its own process with the
// address as its single argument (no shell ever sees it) and does not wait for the browser.
// The recording form, the default, only keeps the addresses, for headless runs and tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebOpener {
 public:
  virtual ~WebOpener() = default;
  // Returns whether the address was accepted and handed on.
  virtual bool Open(std::string_view url) = 0;
};

// An http:// or https:// address (scheme in any case) with something after the "//", made of
// visible characters only: no spaces, no control characters.
bool IsOpenableWebAddress(std::string_view url);

class RecordingWebOpener : public WebOpener {
 public:
  bool Open(std::string_view url) override;
  const std::vector<std::string>& OpenedAddresses() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

class DesktopWebOpener : public WebOpener {
 public:
  // program: a name looked up in PATH, or a path containing '/'.
  explicit DesktopWebOpener(std::string program = "xdg-open");
  // Returns once the opener program has started (or failed to); the program is detached, so it
  // never becomes a zombie of this process.
  bool Open(std::string_view url) override;

 private:
  std::string program_;
};

// A RecordingWebOpener until something else is installed.
WebOpener& CurrentWebOpener();

// Installs the opener (a new RecordingWebOpener when null) and returns the one it replaces.
std::unique_ptr<WebOpener> ReplaceCurrentWebOpener(std::unique_ptr<WebOpener> opener);

}  // namespace engine
