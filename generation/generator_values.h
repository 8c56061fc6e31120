#pragma once

// The process-wide generator values live with the generation context in the model layer.

#include "model/generator_values.h"
