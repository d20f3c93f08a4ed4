/*
 * Requests the main scene, by its build index from Constants, as soon as the component starts. It
 * goes straight to the scene manager, so no fade or minimum time applies.
 */
#include "game/Infrastructure/Loader.h"

#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Constants.h"

namespace Infrastructure {

void Loader::Start() {
  Engine::World::Current()->scenes().LoadScene(Common::ConstantsAndEnums::Constants::MainSceneBuildIndex,
                                               Engine::LoadSceneMode::Single);
}

}  // namespace Infrastructure

ENGINE_REGISTER_TYPE(Infrastructure::Loader, "Loader")
