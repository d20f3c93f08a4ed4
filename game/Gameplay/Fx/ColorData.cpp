/*
 * Registers the colour variant asset with reflection, so that its nested material lists can be
 * reached by the names "colors" and "materials".
 */
#include "game/Gameplay/Fx/ColorData.h"

#include "engine/Reflection/Reflection.h"
#include "engine/Render/Material.h"

namespace Gameplay::Fx {

void Color::Reflect(Engine::TypeBuilder<Color>& t) {
  t.Field("materials", &Color::materials);
}

void ColorData::Reflect(Engine::TypeBuilder<ColorData>& t) {
  t.Base<Engine::DataAsset>().Field("colors", &ColorData::colors);
}

}  // namespace Gameplay::Fx

ENGINE_REGISTER_TYPE(Gameplay::Fx::ColorData, "ColorData")
