#pragma once
// A flag that conditions can read: a numeric comparison, a world progress variable.

namespace Common::DataStructures::NumberVariables {

class IBool {
public:
  virtual ~IBool() = default;
  [[nodiscard]] virtual bool Value() const = 0;
  virtual void Set() = 0;
  virtual void Set(bool value) = 0;
};

}  // namespace Common::DataStructures::NumberVariables
