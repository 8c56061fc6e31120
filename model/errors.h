#pragma once

// Errors that end the current generation. The map model throws them on misuse (moving in
// direction None, visiting a position twice, reading outside the grid). They propagate out of the
// generation driver's Generate(); the callers decide: the korvane tool exits with status 3, the
// runtime components log the error so that the game goes on.

#include <stdexcept>
#include <string>

namespace DungeonGenerator {

// Base of every error that ends a generation.
class GenerationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument had a value the operation refuses. what() is the message alone;
// ParamName() names the argument.
class ArgumentError : public GenerationError {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : GenerationError(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// The operation is not allowed in the current state (for example restarting a lazy walk).
class InvalidOperationError : public GenerationError {
 public:
  using GenerationError::GenerationError;
};

// An index or location lies outside the container it reads.
class OutOfRangeError : public GenerationError {
 public:
  using GenerationError::GenerationError;
};

}  // namespace DungeonGenerator
