/*
 * Numbers objects upwards from 1 and clears the shared control block when one dies.
 */
#include "engine/Core/Object.h"

namespace Engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _control(std::make_shared<ObjectControl>()) {
  _control->object = this;
}

Object::~Object() {
  _control->object = nullptr;
}

}  // namespace Engine
