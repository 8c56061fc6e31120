#pragma once

// A log context that is only a name: lines about an object that is not there to name itself
// (settings checked before any scene exists) still name the object they are about.

#include <string>
#include <utility>

#include "base/log.h"

namespace base {

class NamedLogContext final : public LogContext {
 public:
  explicit NamedLogContext(std::string name) : name_(std::move(name)) {}
  std::string LogContextName() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace base
