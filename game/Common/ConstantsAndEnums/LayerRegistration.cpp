// The game's physics layer names go into the engine's layer table before anything loads
// content, so templates can name layers ("Resource", "Pickup/ForPlayer").
#include <string>

#include "engine/Content/Layers.h"
#include "game/Common/ConstantsAndEnums/Layers.h"

namespace Common::ConstantsAndEnums {
namespace {
const bool g_layersRegistered = [] {
  for (const auto& layer : Layers::All) Engine::SetLayerName(layer.index, std::string(layer.name));
  return true;
}();
}  // namespace
}  // namespace Common::ConstantsAndEnums
