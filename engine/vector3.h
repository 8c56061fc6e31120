#pragma once

// The engine's vector is the core one (base/vector3.h) under the engine's name.

#include "base/vector3.h"

namespace engine {

using base::Vector3;

}  // namespace engine
