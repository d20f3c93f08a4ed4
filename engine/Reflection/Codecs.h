/*
 * Converts single fields between JSON and C++ values and copies them between objects, all through
 * untyped pointers. CodecFor<T>::Get() hands out one shared, stateless codec per type, and the
 * container codecs reach their element's codec through GetCodec, so nested kinds such as a vector
 * of maps are put together at compile time. Load reports a value it cannot use to the LoadContext
 * and returns, which lets the caller go on with the next field. Clone takes a CloneContext so that
 * references inside a copied tree can be turned towards the copies.
 */
#pragma once
// Field codecs for the value kinds content may hold. Included by Reflection.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/EnumNames.h"

namespace Engine {

namespace detail {
std::string JsonKindName(const nlohmann::json& value);
glm::quat QuatFromEulerDegrees(glm::vec3 degrees);
// The name a reference field's target type goes by in content messages: its registered name,
// else its C++ name without namespaces ("GameObject").
std::string ReferenceTargetName(std::type_index type);

// True for a JSON integer an int can hold (non-negative integers parse as unsigned).
inline bool IntegerFitsInt(const nlohmann::json& v) {
  // The unsigned case comes first because is_number_integer() is also true for unsigned values,
  // and reading a very large one as signed would wrap to a negative number. Example: 3000000000 is
  // stored unsigned, is compared with 2147483647 and is refused.
  if (v.is_number_unsigned())
    return v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
  return v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
         v.get<long long>() <= std::numeric_limits<int>::max();
}

// True for a JSON number with no fraction (2, 2.0, 1e3), however large.
inline bool IsWholeNumber(const nlohmann::json& v) {
  // Integers pass whatever their size; whether the target type can hold them is a separate
  // question that LoadInteger answers.
  if (v.is_number_integer()) return true;
  if (!v.is_number_float()) return false;
  const double d = v.get<double>();
  // trunc(infinity) equals infinity, so without the isfinite test an infinite value would count as
  // whole.
  return std::isfinite(d) && std::trunc(d) == d;
}

// A JSON number as a float field holds it: false with a fault when it is not finite or is beyond
// the float range (1e39 would become infinity).
inline bool NumberFitsFloat(const nlohmann::json& v, LoadContext& ctx) {
  // The test is made on the double, before any narrowing, because a double beyond the float range
  // has no defined float value to test afterwards.
  const double d = v.get<double>();
  if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return true;
  ctx.Error("out of range: expected a finite number of at most 3.4e38 in size, got " + v.dump());
  return false;
}

// Loads a whole number into an integer type, saying "out of range" for one the type cannot hold.
template <class I>
bool LoadInteger(const nlohmann::json& v, I& out, LoadContext& ctx, const std::string& expected) {
  // The two faults are kept apart: 2.5 or "2" is the wrong kind of value and ends here, while 300
  // for an 8-bit type is a whole number and gets the range message below. In both cases `out` is
  // left as it was. 1e3 passes and is stored as 1000.
  if (!IsWholeNumber(v)) {
    ctx.Error("expected " + expected + ", got " + JsonKindName(v));
    return false;
  }
  bool fits = false;
  // JSON integers are compared in the signedness they are stored in. std::in_range compares by
  // mathematical value, so -1 does not pass for an unsigned I, as it could after an ordinary
  // mixed-sign conversion.
  if (v.is_number_unsigned())
    fits = std::in_range<I>(v.get<std::uint64_t>());
  else if (v.is_number_integer())
    fits = std::in_range<I>(v.get<std::int64_t>());
  else
    fits = v.get<double>() >= static_cast<double>(std::numeric_limits<I>::min()) &&
           v.get<double>() <= static_cast<double>(std::numeric_limits<I>::max());
  if (!fits) {
    ctx.Error("out of range: expected " + expected + " from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
              std::to_string(std::numeric_limits<I>::max()) + ", got " + v.dump());
    return false;
  }
  out = v.is_number_float() ? static_cast<I>(v.get<double>()) : v.get<I>();
  return true;
}

// Base for kinds that hold no references: plain assignment is a full copy, so the CloneContext is
// ignored. References, containers and records derive from FieldCodec directly, because something
// inside them may have to be remapped. A new kind that can contain a Ref must do the same, or its
// copies would keep pointing into the original tree.
template <class T, class Derived>
struct CodecBase : FieldCodec {
  void Clone(void* dst, const void* src, const CloneContext&) const override {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
  }
};

// Reads exactly N numbers into a glm type through its operator[]. `kind` is used only in messages.
// Elements are stored one by one as they pass, so a fault at index 2 leaves elements 0 and 1
// already written; a caller that needs all or nothing passes a temporary, as the rotation codec
// does.
template <class T, int N>
bool LoadFloats(const nlohmann::json& v, T& out, LoadContext& ctx, const char* kind) {
  // size() also counts the members of an object, so the array test has to come first. Example: [1,
  // 2] for a vec3 gives "expected vec3 as an array of 3 numbers, got an array".
  if (!v.is_array() || v.size() != N) {
    ctx.Error(std::string("expected ") + kind + " as an array of " + std::to_string(N) + " numbers, got " +
              JsonKindName(v));
    return false;
  }
  for (int i = 0; i < N; ++i) {
    const nlohmann::json& element = v[static_cast<std::size_t>(i)];
    // The kind is tested before the range because get<double>() throws for a string, an array or
    // an object.
    if (!element.is_number()) {
      ctx.Error(std::string("expected numbers in ") + kind + ", got " + JsonKindName(element));
      return false;
    }
    if (!NumberFitsFloat(element, ctx)) return false;
    out[i] = static_cast<float>(element.template get<double>());
  }
  return true;
}
}  // namespace detail

template <>
struct CodecFor<int> {
  struct Codec final : detail::CodecBase<int, Codec> {
    // A whole number written with a fraction part, such as 2.0, is accepted; 2.5 is reported and
    // the field keeps its value.
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      detail::LoadInteger(v, *static_cast<int*>(f), ctx, "an integer");
    }
    std::string Kind() const override { return "int"; }
    nlohmann::json Save(const void* f) const override { return *static_cast<const int*>(f); }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<float> {
  struct Codec final : detail::CodecBase<float, Codec> {
    // Integers are accepted too, so 3 loads as 3.0f. On either fault the field keeps the value it
    // had.
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      if (!v.is_number())
        ctx.Error("expected a number, got " + detail::JsonKindName(v));
      else if (detail::NumberFitsFloat(v, ctx))
        *static_cast<float*>(f) = static_cast<float>(v.get<double>());
    }
    std::string Kind() const override { return "float"; }
    // The float is widened to double for JSON, so 0.1f is saved as 0.10000000149011612; narrowing
    // that number again gives the same float.
    nlohmann::json Save(const void* f) const override { return *static_cast<const float*>(f); }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<double> {
  struct Codec final : detail::CodecBase<double, Codec> {
    // Only finiteness is checked here, because get<double>() already yields the field's own type
    // and nothing is narrowed: 1e39 is refused for a float but loads here.
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      if (!v.is_number())
        ctx.Error("expected a number, got " + detail::JsonKindName(v));
      else if (!std::isfinite(v.get<double>()))
        ctx.Error("out of range: expected a finite number, got " + v.dump());
      else
        *static_cast<double*>(f) = v.get<double>();
    }
    std::string Kind() const override { return "double"; }
    nlohmann::json Save(const void* f) const override { return *static_cast<const double*>(f); }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<bool> {
  struct Codec final : detail::CodecBase<bool, Codec> {
    // Nothing is converted from other kinds: 0, 1 and "true" are all faults.
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      if (v.is_boolean())
        *static_cast<bool*>(f) = v.get<bool>();
      else
        ctx.Error("expected true or false, got " + detail::JsonKindName(v));
    }
    std::string Kind() const override { return "bool"; }
    nlohmann::json Save(const void* f) const override { return *static_cast<const bool*>(f); }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<std::string> {
  struct Codec final : detail::CodecBase<std::string, Codec> {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      if (v.is_string())
        *static_cast<std::string*>(f) = v.get<std::string>();
      else
        ctx.Error("expected a string, got " + detail::JsonKindName(v));
    }
    std::string Kind() const override { return "string"; }
    nlohmann::json Save(const void* f) const override { return *static_cast<const std::string*>(f); }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// Enumerations: by member name ("Wood"), or by number; flags also as "A|B".
template <class E>
requires std::is_enum_v<E>
struct CodecFor<E> {
  struct Codec final : detail::CodecBase<E, Codec> {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      using U = std::underlying_type_t<E>;
      // A number only has to fit the underlying type; it is not compared with the declared
      // members. This branch also serves enumerations without registered names, for which the
      // string branch below is not compiled at all.
      if (v.is_number()) {
        U number{};
        if (detail::LoadInteger(v, number, ctx, "a member number of " + Kind()))
          *static_cast<E*>(f) = static_cast<E>(number);
        return;
      }
      if constexpr (kEnumNamed<E>) {
        if (v.is_string()) {
          const std::string text = v.get<std::string>();
          // The whole text is tried as one name first, so the splitting below runs only for text
          // that is not itself a member.
          if (auto parsed = EnumFromString<E>(text)) {
            *static_cast<E*>(f) = *parsed;
            return;
          }
          // Flags: names joined by '|'.
          U bits = 0;
          std::size_t start = 0;
          // Text without a '|' skips the loop and goes straight to the "unknown member" fault. For
          // "A | B" with A = 1 and B = 4, the parts are cut at the bar, trimmed to "A" and "B",
          // and or-ed together to 5.
          bool ok = text.find('|') != std::string::npos;
          // `start` may equal the size after a trailing '|'; substr is valid there and gives an
          // empty part, which is looked up like the others. The last part leaves the loop through
          // the break, since find returns npos for it.
          while (ok && start <= text.size()) {
            auto end = text.find('|', start);
            std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            while (!part.empty() && part.front() == ' ') part.erase(part.begin());
            while (!part.empty() && part.back() == ' ') part.pop_back();
            auto member = EnumFromString<E>(part);
            if (!member)
              ok = false;
            else
              bits |= static_cast<U>(*member);
            if (end == std::string::npos) break;
            start = end + 1;
          }
          // The field is written only when every part was a known member, so "A|Typo" changes
          // nothing and is reported with its full text.
          if (ok) {
            *static_cast<E*>(f) = static_cast<E>(bits);
            return;
          }
          ctx.Error("unknown " + Kind() + " member \"" + text + "\"");
          return;
        }
      }
      ctx.Error("expected a member name of " + Kind() + ", got " + detail::JsonKindName(v));
    }
    std::string Kind() const override { return "enumeration"; }
    nlohmann::json Save(const void* f) const override {
      if constexpr (kEnumNamed<E>)
        return EnumToString(*static_cast<const E*>(f));
      else
        return static_cast<std::underlying_type_t<E>>(*static_cast<const E*>(f));
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<glm::vec2> {
  struct Codec final : detail::CodecBase<glm::vec2, Codec> {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      detail::LoadFloats<glm::vec2, 2>(v, *static_cast<glm::vec2*>(f), ctx, "vec2");
    }
    std::string Kind() const override { return "vec2"; }
    nlohmann::json Save(const void* f) const override {
      auto& p = *static_cast<const glm::vec2*>(f);
      // A braced list of plain numbers becomes a JSON array, the form LoadFloats reads.
      return {p.x, p.y};
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <>
struct CodecFor<glm::vec3> {
  struct Codec final : detail::CodecBase<glm::vec3, Codec> {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      detail::LoadFloats<glm::vec3, 3>(v, *static_cast<glm::vec3*>(f), ctx, "vec3");
    }
    std::string Kind() const override { return "vec3"; }
    nlohmann::json Save(const void* f) const override {
      auto& p = *static_cast<const glm::vec3*>(f);
      return {p.x, p.y, p.z};
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// Colours are vec4 (RGBA, 0..1).
template <>
struct CodecFor<glm::vec4> {
  struct Codec final : detail::CodecBase<glm::vec4, Codec> {
    // LoadFloats checks the element count and the float range but not 0..1, so a component of 2.0
    // is kept as it is. Alpha must be given: three numbers are a fault.
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      detail::LoadFloats<glm::vec4, 4>(v, *static_cast<glm::vec4*>(f), ctx, "vec4");
    }
    std::string Kind() const override { return "vec4"; }
    nlohmann::json Save(const void* f) const override {
      auto& p = *static_cast<const glm::vec4*>(f);
      return {p.x, p.y, p.z, p.w};
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct CodecFor<glm::quat> {
  struct Codec final : detail::CodecBase<glm::quat, Codec> {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      // The angles go into a temporary because the file holds three numbers and the field four. It
      // also means that a bad third angle leaves the old rotation whole.
      glm::vec3 euler(0.0f);
      if (detail::LoadFloats<glm::vec3, 3>(v, euler, ctx, "rotation (Euler degrees)"))
        *static_cast<glm::quat*>(f) = detail::QuatFromEulerDegrees(euler);
    }
    std::string Kind() const override { return "rotation"; }
    nlohmann::json Save(const void* f) const override {
      auto& q = *static_cast<const glm::quat*>(f);
      return {q.x, q.y, q.z, q.w};
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// References: {"$ref": "Data/Events/OnLevelLoaded"} (an asset), {"$ref": "#Health"} (a component
// of the same object), {"$ref": "Child/Path#Health"} or {"$ref": "Child/Path"} (inside the same
// template), or null.
template <class T>
struct CodecFor<Ref<T>> {
  // Loading a reference only asks for it: the target is found by the LoadContext, which hands the
  // object to the callback. Cloning keeps the target or swaps it for its copy, depending on
  // whether it lies in the copied tree.
  struct Codec final : FieldCodec {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      auto* ref = static_cast<Ref<T>*>(f);
      // An explicit null clears the reference, unlike a missing key, which leaves the field
      // untouched because Load is not called for it.
      if (v.is_null()) {
        ref->Reset();
        return;
      }
      // Exactly one member is allowed, so {"$ref": "A", "x": 1} is refused rather than having its
      // extra key ignored. For other kinds of value, end() stands for "not found".
      const auto text = v.is_object() && v.size() == 1 ? v.find("$ref") : v.end();
      if (text == v.end() || !text->is_string()) {
        ctx.Error("expected a reference {\"$ref\": \"...\"} or null, got " + detail::JsonKindName(v));
        return;
      }
      // The name is the same for every reference of this type: looked up once (types are
      // registered before any content loads).
      static const std::string expected = detail::ReferenceTargetName(typeid(T));
      // The callback keeps the address of the field, so the field must not move or be destroyed
      // before the callback has run. It returns false when the object is missing or is not a T,
      // and then leaves the reference as it was.
      ctx.RequestReference(text->template get_ref<const std::string&>(), expected, [ref](Object* o) {
        T* typed = dynamic_cast<T*>(o);
        if (!typed) return false;
        ref->Reset(typed);
        return true;
      });
    }
    void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
      auto* out = static_cast<Ref<T>*>(dst);
      const auto* in = static_cast<const Ref<T>*>(src);
      T* target = in->Get();
      if (!target) {
        out->Reset();
        return;
      }
      // With T derived from Object the upcast is free. Otherwise, for instance when T is an
      // interface, the Object part has to be found at run time.
      if constexpr (std::is_base_of_v<Object, T>) {
        // Every reference field of every copied component comes here: a copy has its original's
        // type, so the cast back needs no walk of the class tree.
        Object* asObject = static_cast<Object*>(target);
        Object* mapped = ctx.Remap(asObject);
        // Remap giving back the same pointer means that the target was not copied, so original and
        // copy share it. Example: a reference to a sound asset stays shared, while one to a
        // component in the tree moves to that component's copy.
        if (mapped == asObject)
          out->Reset(target);
        else
          out->Reset(mapped && typeid(*mapped) == typeid(*asObject) ? static_cast<T*>(mapped)
                                                                    : dynamic_cast<T*>(mapped));
      } else {
        Object* asObject = dynamic_cast<Object*>(target);
        // The comparison uses the Object pointers, not T pointers, since the two can have
        // different addresses within one object. A mapped copy is cast back across to T.
        Object* mapped = ctx.Remap(asObject);
        out->Reset(mapped == asObject ? target : dynamic_cast<T*>(mapped));
      }
    }
    std::string Kind() const override { return "reference"; }
    nlohmann::json Save(const void* f) const override {
      auto* target = static_cast<const Ref<T>*>(f)->Get();
      if (!target) return nullptr;
      auto* o = dynamic_cast<Object*>(target);
      // An object is saved under its name; "?" marks a target that is not an Object and so has no
      // name to give.
      return o ? nlohmann::json(o->name()) : nlohmann::json("?");
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

template <class T>
struct CodecFor<std::vector<T>> {
  struct Codec final : FieldCodec {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      auto* list = static_cast<std::vector<T>*>(f);
      if (!v.is_array()) {
        ctx.Error("expected an array, got " + detail::JsonKindName(v));
        return;
      }
      // Old elements go only once the value is known to be an array. Each new element starts
      // value-initialised and keeps that state if its own load fails: [1, "x", 3] for a vector of
      // int gives {1, 0, 3} and one fault at [1].
      list->clear();
      list->resize(v.size());  // sized first: references into the elements stay valid
      const FieldCodec* element = GetCodec<T>();
      for (std::size_t i = 0; i < v.size(); ++i) {
        PathScope scope(ctx, "[" + std::to_string(i) + "]");
        element->Load(&(*list)[i], v[i], ctx);
      }
    }
    // Elements are cloned through their codec instead of assigning the whole vector, so references
    // in them get remapped. `dst` and `src` must be different vectors, because the target is
    // cleared before the source is read.
    void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
      auto* out = static_cast<std::vector<T>*>(dst);
      const auto* in = static_cast<const std::vector<T>*>(src);
      out->clear();
      out->resize(in->size());
      const FieldCodec* element = GetCodec<T>();
      for (std::size_t i = 0; i < in->size(); ++i) element->Clone(&(*out)[i], &(*in)[i], ctx);
    }
    std::string Kind() const override { return "array of " + GetCodec<T>()->Kind(); }
    nlohmann::json Save(const void* f) const override {
      nlohmann::json out = nlohmann::json::array();
      for (auto& e : *static_cast<const std::vector<T>*>(f)) out.push_back(GetCodec<T>()->Save(&e));
      return out;
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// Maps keyed by a named enumeration or a string: {"Forest": ..., "Hub": ...}.
template <class K, class V>
struct CodecFor<std::map<K, V>> {
  struct Codec final : FieldCodec {
    // Strings are taken as they are and cannot fail; enumeration keys must be a known member name.
    // The static_assert turns any other key type into a build error.
    static bool ParseKey(const std::string& text, K& out) {
      if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
      } else {
        static_assert(kEnumNamed<K>, "map keys are strings or named enumerations");
        auto parsed = EnumFromString<K>(text);
        if (!parsed) return false;
        out = *parsed;
        return true;
      }
    }
    static std::string KeyText(const K& key) {
      if constexpr (std::is_same_v<K, std::string>)
        return key;
      else
        return EnumToString(key);
    }
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      auto* map = static_cast<std::map<K, V>*>(f);
      if (!v.is_object()) {
        ctx.Error("expected an object of key: value pairs, got " + detail::JsonKindName(v));
        return;
      }
      map->clear();
      for (auto it = v.begin(); it != v.end(); ++it) {
        // The scope is opened before the key is parsed, so a fault about the key itself is also
        // reported at its place.
        PathScope scope(ctx, it.key());
        K key{};
        if (!ParseKey(it.key(), key)) {
          ctx.Error("unknown key \"" + it.key() + "\"");
          // One unknown key does not stop the rest: it gets no entry, and the following pairs are
          // still loaded.
          continue;
        }
        // The entry is created first and filled in place, so a known key with a bad value remains
        // in the map with a default value. std::map nodes do not move when others are inserted, so
        // a reference waiting to be filled in keeps a valid address.
        GetCodec<V>()->Load(&(*map)[key], it.value(), ctx);
      }
    }
    void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
      auto* out = static_cast<std::map<K, V>*>(dst);
      out->clear();
      // Keys are copied as plain values; only the mapped values go through their codec and can
      // have references remapped.
      for (auto& [k, value] : *static_cast<const std::map<K, V>*>(src)) GetCodec<V>()->Clone(&(*out)[k], &value, ctx);
    }
    std::string Kind() const override { return "map of " + GetCodec<V>()->Kind(); }
    nlohmann::json Save(const void* f) const override {
      nlohmann::json out = nlohmann::json::object();
      for (auto& [k, value] : *static_cast<const std::map<K, V>*>(f)) out[KeyText(k)] = GetCodec<V>()->Save(&value);
      return out;
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

// Value records (plain structs with a Reflect function), loaded from a JSON object.
template <class T>
const TypeInfo& RecordInfo();

// Types derived from Object are left out, so an object or component cannot be held by value as a
// field; it is reached through a Ref.
template <class T>
requires(Reflected<T> && !std::is_base_of_v<Object, T>) struct CodecFor<T> {
  struct Codec final : FieldCodec {
    void Load(void* f, const nlohmann::json& v, LoadContext& ctx) const override {
      if (!v.is_object()) {
        ctx.Error("expected an object, got " + detail::JsonKindName(v));
        return;
      }
      // The record is not reset first: members that the JSON does not name keep their current
      // values, usually the struct's defaults.
      RecordInfo<T>().LoadFields(f, v, ctx);
    }
    void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
      RecordInfo<T>().CloneFields(dst, src, ctx);
    }
    std::string Kind() const override { return "record"; }
    nlohmann::json Save(const void* f) const override {
      nlohmann::json out = nlohmann::json::object();
      // AllFields lists base fields before derived ones, so where both use one name the derived
      // value is written last and stays, matching the field that FindField picks on load.
      for (const FieldInfo* field : RecordInfo<T>().AllFields())
        out[field->name] = field->codec->Save(field->address(const_cast<void*>(f)));
      return out;
    }
  };
  static const FieldCodec* Get() {
    static const Codec c;
    return &c;
  }
};

}  // namespace Engine
