/*
 * Creates the process-wide context once and words the error that Require throws.
 */
#include "game/Infrastructure/Services/ServiceContext.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Infrastructure::Services {

// While a context exists, a later container is dropped; after Reset the next call takes effect
// again.
void ServiceContext::Initialize(std::shared_ptr<Services::ServiceContainer> serviceContainer) {
  if (_instance) return;
  _instance = std::make_unique<ServiceContext>();
  _instance->ServiceContainer = std::move(serviceContainer);
}

// The demangled text is allocated with malloc, hence the copy into name before free.
std::string ServiceContext::MissingServiceMessage(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return (_instance ? "required service not registered: " : "required service asked for before the services exist: ") +
         name;
}

}  // namespace Infrastructure::Services
