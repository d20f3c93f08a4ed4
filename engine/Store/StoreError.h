#pragma once
// Thrown when a save cannot be opened as a store. Only construction throws: once a store is open,
// run-time failures are logged and play goes on.
#include <stdexcept>
#include <string>

namespace Engine {

class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
