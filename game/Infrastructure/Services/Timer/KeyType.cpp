/*
 * Builds the run-time descriptors that let one type key stand for itself and its declared
 * ancestors. The constructor copies ancestor ids out of the direct bases' descriptors, so those
 * must be complete first; IsSameOrDerivedFrom then needs nothing but a search of that list.
 */
#include "game/Infrastructure/Services/Timer/KeyType.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace Infrastructure::Services::Timer {
namespace {

std::string ReadableName(const std::type_info& info) {
#if __has_include(<cxxabi.h>)
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; if it fails,
  // the raw type_info name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status == 0 && demangled) return demangled.get();
#endif
  return info.name();
}

}  // namespace

KeyType::KeyType(const std::type_info& info, std::vector<const KeyType*> directBases)
    : _id(info), _name(ReadableName(info)), _directBases(std::move(directBases)) {
  // Flattened once, so matching is a scan of a short list instead of a walk per query.
  _selfAndAncestors.push_back(_id);
  for (const KeyType* base : _directBases) {
    for (const std::type_index& ancestor : base->_selfAndAncestors) {
      // Bases may share an ancestor: with B and C both derived from A, a key listing B, C stores
      // itself, B, A, C.
      if (std::find(_selfAndAncestors.begin(), _selfAndAncestors.end(), ancestor) == _selfAndAncestors.end())
        _selfAndAncestors.push_back(ancestor);
    }
  }
}

bool KeyType::IsSameOrDerivedFrom(const KeyType& type) const noexcept {
  return std::find(_selfAndAncestors.begin(), _selfAndAncestors.end(), type._id) != _selfAndAncestors.end();
}

}  // namespace Infrastructure::Services::Timer
