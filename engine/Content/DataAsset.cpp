#include "engine/Content/DataAsset.h"

#include "engine/Reflection/Reflection.h"

namespace Engine {

// Out of line so that every program using a data asset type links this file and its registration.
DataAsset::~DataAsset() = default;

void DataAsset::Reflect(TypeBuilder<DataAsset>& /*t*/) {}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::DataAsset, "DataAsset")
