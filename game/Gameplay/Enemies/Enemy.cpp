/*
 * Registers Enemy under MaterialChanger in the reflection data and adds no fields of its own.
 */
#include "game/Gameplay/Enemies/Enemy.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies {

void Enemy::Reflect(Engine::TypeBuilder<Enemy>& t) {
  t.Base<Fx::MaterialChanger>();
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::Enemy, "Enemy")
