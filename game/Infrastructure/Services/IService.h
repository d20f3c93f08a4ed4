#pragma once

namespace Infrastructure::Services {

// Marker base of every service interface. Inherited virtually so that one object can be
// registered under several interfaces.
class IService {
public:
  virtual ~IService() = default;
};

}  // namespace Infrastructure::Services
