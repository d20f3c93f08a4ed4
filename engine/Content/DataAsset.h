#pragma once
// Base of designer data assets: one JSON file each, `{ "$type": "IntVariable", ...fields }`,
// owned by the asset database for the whole run. An asset's name is its file stem.
#include "engine/Core/Object.h"

namespace Engine {

template <class T>
class TypeBuilder;

class DataAsset : public Object {
public:
  DataAsset() = default;
  ~DataAsset() override;

  static void Reflect(TypeBuilder<DataAsset>& t);
};

}  // namespace Engine
