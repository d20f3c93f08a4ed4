#pragma once
// Closest element of a collection, by a caller-given position of each element. Used on runtime
// sets (positions through TargetID::GetPosition) and on plain lists of transforms.
#include <concepts>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/Core/Transform.h"

namespace Common::DataStructures::RuntimeSets {

// A callable giving an element's world position.
template <class Method, class Element>
concept ElementPosition = std::regular_invocable<Method&, const Element&> &&
    std::convertible_to<std::invoke_result_t<Method&, const Element&>, glm::vec3>;

class CollectionExtensions {
public:
  template <std::ranges::input_range Container>
  using Element = std::ranges::range_value_t<Container>;

  // Walks the elements in order and keeps the first one at the smallest squared distance from
  // `position`; an equally close later element does not replace it. Empty when the collection is
  // empty or no element is at a finite distance (an element placed at infinity never wins).
  // Iterating an unordered container, "first" is its iteration order.
  template <std::ranges::input_range Container, ElementPosition<Element<Container>> Method>
  [[nodiscard]] static std::optional<Element<Container>> GetClosest(const Container& container, glm::vec3 position,
                                                                    Method method) {
    return GetClosestWhere(container, position, std::move(method), [](const Element<Container>&) { return true; });
  }

  // The same among the elements `keep` accepts.
  template <std::ranges::input_range Container, ElementPosition<Element<Container>> Method, class Keep>
  requires std::predicate < Keep&, const Element<Container>
  & > [[nodiscard]] static std::optional<Element<Container>> GetClosestWhere(const Container& container,
                                                                             glm::vec3 position, Method method,
                                                                             Keep keep) {
    std::optional<Element<Container>> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& element : container) {
      if (!keep(element)) continue;
      const float distance = glm::distance2(position, glm::vec3(method(element)));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = element;
      }
    }
    return best;
  }

  // The same, measured from the transform's world position.
  template <std::ranges::input_range Container, ElementPosition<Element<Container>> Method>
  [[nodiscard]] static std::optional<Element<Container>> GetClosest(const Container& container,
                                                                    const Engine::Transform& transform, Method method) {
    return GetClosest(container, transform.position(), std::move(method));
  }
};

}  // namespace Common::DataStructures::RuntimeSets
