#include "game/Infrastructure/Services/ServiceContext.h"

namespace Infrastructure::Services {

void ServiceContext::Initialize(std::shared_ptr<Services::ServiceContainer> serviceContainer) {
  if (_instance) return;
  _instance = std::make_unique<ServiceContext>();
  _instance->ServiceContainer = std::move(serviceContainer);
}

}  // namespace Infrastructure::Services
