#pragma once
// Runtime identity of a type used as a timer or counter key, with the key types it derives from,
// so that one call can address "this type and every type derived from it" (all buffs through
// IBuff). C++ cannot list a class's bases at run time, so every key type that takes part in the
// matching declares its direct bases once, inside the class:
//
//   class Rampage : public IBuff {
//   public:
//     using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<Rampage, IBuff>;
//   };
//
// A class derived from a declared key type must declare its own bases as well; forgetting it is a
// compile error, not a timer that silently escapes PauseAllOfType. A type with no declaration at
// all (and no declared ancestor) is a key without bases.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Infrastructure::Services::Timer {

// `Self` is the declaring class, `DirectBases` the key types it derives from directly.
template <class Self, class... DirectBases>
struct KeyDeclaration {
  using DeclaredBy = Self;
};

class KeyType {
public:
  // The one descriptor of T, built on first use.
  template <class T>
  [[nodiscard]] static const KeyType& Of();

  KeyType(const KeyType&) = delete;
  KeyType& operator=(const KeyType&) = delete;

  [[nodiscard]] std::type_index Id() const noexcept { return _id; }
  // Readable class name for messages ("Gameplay::Buff::Rampage").
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const std::vector<const KeyType*>& DirectBases() const noexcept { return _directBases; }

  // True when this is `type` itself or derives from it through the declared bases (at any depth).
  [[nodiscard]] bool IsSameOrDerivedFrom(const KeyType& type) const noexcept;

  bool operator==(const KeyType& other) const noexcept { return _id == other._id; }

private:
  KeyType(const std::type_info& info, std::vector<const KeyType*> directBases);

  template <class T>
  static constexpr bool HasOwnDeclaration() {
    if constexpr (requires { typename T::KeyBases::DeclaredBy; }) {
      return std::is_same_v<typename T::KeyBases::DeclaredBy, T>;
    } else {
      return false;
    }
  }
  template <class T, class... Bases>
  static std::vector<const KeyType*> BasesOf(KeyDeclaration<T, Bases...>*) {
    static_assert((std::is_base_of_v<Bases, T> && ...), "a declared key base must be a base class of the key type");
    static_assert(((!std::is_same_v<Bases, T>)&&...), "a key type cannot list itself as its base");
    return {&Of<Bases>()...};
  }

  std::type_index _id;
  std::string _name;
  std::vector<const KeyType*> _directBases;
  std::vector<std::type_index> _selfAndAncestors;
};

template <class T>
const KeyType& KeyType::Of() {
  using Key = std::remove_cvref_t<T>;
  if constexpr (!std::is_same_v<Key, T>) {
    return Of<Key>();  // one descriptor for `const T` and `T`
  } else if constexpr (requires { typename Key::KeyBases::DeclaredBy; }) {
    static_assert(HasOwnDeclaration<Key>(),
                  "this type derives from a key type: declare its own `using KeyBases = KeyDeclaration<ThisType, "
                  "Bases...>;` so that operations on its base types reach it");
    static const KeyType type(typeid(Key), BasesOf(static_cast<typename Key::KeyBases*>(nullptr)));
    return type;
  } else {
    static const KeyType type(typeid(Key), {});
    return type;
  }
}

}  // namespace Infrastructure::Services::Timer
