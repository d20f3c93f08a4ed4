#pragma once
// Two values of one kind, a minimum and a maximum, with no behaviour of its own.

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

template <class T>
struct TRange {
  T min{};
  T max{};

  static void Reflect(Engine::TypeBuilder<TRange>& t) { t.Field("min", &TRange::min).Field("max", &TRange::max); }
};

}  // namespace Common::DataStructures::NumberVariables
