/*
 * Swaps the materials of a set of renderers for those of one colour variant. Set checks the id
 * once, before it touches a renderer, so a bad id cannot leave half of them changed; ChangeMats
 * then does the work for one renderer and needs no state of the component.
 */
#include "game/Gameplay/Fx/MaterialChanger.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Gameplay/Fx/ColorData.h"

namespace Gameplay::Fx {

void MaterialChanger::Set(int id) {
  const ColorData* colors = colorAsset.Get();
  // With 3 variants, ids 0 to 2 pass, while -1 and 3 are logged.
  if (!colors || id < 0 || id >= colors->Length()) {
    Engine::Log::Error("MaterialChanger on '" + gameObject()->name() + "' has no colour variant " + std::to_string(id) +
                       " (" + std::to_string(colors ? colors->Length() : 0) + " variants); its look stays");
    return;
  }
  for (const Engine::Ref<Engine::Renderer>& renderer : renderers)
    if (renderer) ChangeMats(*renderer, (*colors)[id].materials);
}

void MaterialChanger::ChangeMats(Engine::Renderer& renderer,
                                 const std::vector<Engine::Ref<Engine::Material>>& materials) {
  // The list goes in first: a copy taken earlier would be of the old materials.
  renderer.SetMaterials(materials);
  // The renderer's own copy: what it draws from now on is this renderer's alone.
  (void)renderer.material();
}

void MaterialChanger::Reflect(Engine::TypeBuilder<MaterialChanger>& t) {
  t.Base<Engine::Behaviour>()
      .Field("renderers", &MaterialChanger::renderers)
      .Field("colorAsset", &MaterialChanger::colorAsset);
}

}  // namespace Gameplay::Fx

ENGINE_REGISTER_TYPE(Gameplay::Fx::MaterialChanger, "MaterialChanger")
