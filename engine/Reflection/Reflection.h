#pragma once
// Each component, data-asset and value-record type describes itself once: its serialised fields,
// its base type and the methods designers may wire. That one description drives loading from
// content, cloning templates, validation and callback lists.
//
//   static void Reflect(Engine::TypeBuilder<Health>& t) {
//     t.Base<Engine::Behaviour>().Field("maxHealth", &Health::maxHealth).Method("Kill", &Health::Kill);
//   }
//   ENGINE_REGISTER_TYPE(Gameplay::Health, "Health")   // in the .cpp, at global scope
#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Object.h"

namespace Engine {

class Component;
class TypeInfo;
template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& RecordInfo();
class FieldCodec;

// Maps originals to their copies while a tree is cloned; references to anything outside the
// tree (assets, other scene objects) stay as they are. Filled while the copy's objects are made,
// then sealed (sorted) before any field is copied: one allocation for the whole tree instead of
// a hash node per object.
struct CloneContext {
  void Add(const Object* original, Object* copy) { _copies.emplace_back(original, copy); }
  void Seal() {
    std::sort(_copies.begin(), _copies.end(),
              [](const auto& a, const auto& b) { return std::less<const Object*>()(a.first, b.first); });
  }
  [[nodiscard]] Object* Remap(Object* original) const {
    if (!original) return nullptr;
    const auto it = std::lower_bound(
        _copies.begin(), _copies.end(), original,
        [](const auto& entry, const Object* key) { return std::less<const Object*>()(entry.first, key); });
    return it != _copies.end() && it->first == original ? it->second : original;
  }

private:
  std::vector<std::pair<const Object*, Object*>> _copies;
};

// What a field loader reports to and asks of the content loader.
class LoadContext {
public:
  virtual ~LoadContext() = default;
  // A fault at the current JSON path of the current file.
  virtual void Error(const std::string& message) = 0;
  virtual void PushPath(std::string_view segment) = 0;
  virtual void PopPath() = 0;
  // `{"$ref": text}`: resolved once every object of the file exists. `assign` returns false when
  // the resolved object is of the wrong type; `expected` names that type in messages.
  virtual void RequestReference(const std::string& text, std::string expected, std::function<bool(Object*)> assign) = 0;
};

struct PathScope {
  PathScope(LoadContext& c, std::string_view segment) : ctx(c) { ctx.PushPath(segment); }
  ~PathScope() { ctx.PopPath(); }
  LoadContext& ctx;
};

// Loads, copies and names one C++ field type.
class FieldCodec {
public:
  virtual ~FieldCodec() = default;
  virtual void Load(void* field, const nlohmann::json& value, LoadContext& ctx) const = 0;
  virtual void Clone(void* dst, const void* src, const CloneContext& ctx) const = 0;
  [[nodiscard]] virtual std::string Kind() const = 0;
  // For tools (inspector, dumps); references show as their target's name.
  [[nodiscard]] virtual nlohmann::json Save(const void* field) const = 0;
};

// Argument of a designer-wired call: none, bool, int, float, string or object.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
enum class ArgumentKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
  std::string name;
  std::function<void*(void*)> address;  // self: Object* for object types, the struct for records
  const FieldCodec* codec = nullptr;
  // A radius, count, duration...: content may not give it a negative number (TypeBuilder::NonNegative).
  bool nonNegative = false;
};

// Loads `value` into the field at `address`, after the field's own rules: a NonNegative field
// refuses a negative number, whether it is the value, an element of an array, or the
// `constantValue` of a value reference. A refused value leaves the field as it was.
void LoadField(const FieldInfo& field, void* address, const nlohmann::json& value, LoadContext& ctx);

struct MethodInfo {
  std::string name;
  ArgumentKind argument = ArgumentKind::None;
  std::function<void(Object& self, const CallArgument& arg)> invoke;
};

class TypeInfo {
public:
  [[nodiscard]] const std::string& name() const noexcept { return _name; }
  [[nodiscard]] const TypeInfo* base() const noexcept { return _base; }
  [[nodiscard]] std::type_index cppType() const noexcept { return _cppType; }
  [[nodiscard]] bool IsA(const TypeInfo& other) const noexcept;
  [[nodiscard]] bool IsObject() const noexcept { return _isObject; }
  [[nodiscard]] bool IsComponent() const noexcept { return _isComponent; }
  [[nodiscard]] bool CanCreate() const noexcept { return static_cast<bool>(_factory); }
  [[nodiscard]] std::unique_ptr<Object> Create() const;

  // Fields of this type and its bases, bases first.
  [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
  [[nodiscard]] std::vector<const FieldInfo*> AllFields() const;
  [[nodiscard]] const std::vector<FieldInfo>& OwnFields() const noexcept { return _fields; }
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view name) const;
  [[nodiscard]] std::vector<const MethodInfo*> AllMethods() const;

  // Copies every serialised field (bases included) from src to dst.
  void CloneFields(void* dst, const void* src, const CloneContext& ctx) const;
  // Loads the fields named in a JSON object; unknown names are reported.
  void LoadFields(void* self, const nlohmann::json& object, LoadContext& ctx,
                  const std::vector<std::string>& ignored = {}) const;

private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  template <class T>
  friend const TypeInfo& RecordInfo();
  std::string _name;
  std::type_index _cppType = typeid(void);
  std::type_index _baseType = typeid(void);
  const TypeInfo* _base = nullptr;
  bool _isObject = false;
  bool _isComponent = false;
  std::function<std::unique_ptr<Object>()> _factory;
  std::vector<FieldInfo> _fields;
  std::vector<MethodInfo> _methods;
};

class TypeRegistry {
public:
  static TypeRegistry& Instance();

  template <class T>
  void Register(std::string name);

  [[nodiscard]] const TypeInfo* Find(std::string_view name);
  [[nodiscard]] const TypeInfo* Find(std::type_index type);
  template <class T>
  [[nodiscard]] const TypeInfo* Get() {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a live object (its most derived registered class).
  [[nodiscard]] const TypeInfo* TypeOf(const Object& object);
  // The same for a component, which needs no cast to find out that it is one.
  [[nodiscard]] const TypeInfo* TypeOf(const Component& component);
  [[nodiscard]] std::vector<const TypeInfo*> All();

private:
  void EnsureBuilt();
  std::vector<std::function<void(TypeRegistry&)>> _pending;
  std::vector<std::unique_ptr<TypeInfo>> _types;
  // Found by string_view without a copy: every component and data asset of content looks its
  // type up here.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
};

template <class T>
concept Reflected = requires(TypeBuilder<T>& t) {
  T::Reflect(t);
};

template <class T>
struct CodecFor;  // specialised below and by other headers; `CodecFor<T>::Get()` returns the codec

template <class T>
[[nodiscard]] const FieldCodec* GetCodec() {
  return CodecFor<T>::Get();
}

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base of the type");
    _info._baseType = std::type_index(typeid(B));
    if constexpr (!std::is_base_of_v<Object, T>) _info._base = &RecordInfo<B>();
    return *this;
  }

  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.codec = GetCodec<M>();
    f.address = [member](void* self) -> void* { return &(Self(self)->*member); };
    _info._fields.push_back(std::move(f));
    return *this;
  }

  // Marks the field added last as one that cannot be negative (radii, counts, durations).
  TypeBuilder& NonNegative() {
    _info._fields.back().nonNegative = true;
    return *this;
  }

  // A wireable method taking nothing or one bool/int/float/string/object argument.
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*method)()) {
    Add(std::move(name), ArgumentKind::None, [method](Object& o, const CallArgument&) { (Self(&o)->*method)(); });
    return *this;
  }
  template <class C, class A>
  TypeBuilder& Method(std::string name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Arg, bool>) {
      Add(std::move(name), ArgumentKind::Bool, [method](Object& o, const CallArgument& a) {
        (Self(&o)->*method)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
      });
    } else if constexpr (std::is_same_v<Arg, int>) {
      Add(std::move(name), ArgumentKind::Int, [method](Object& o, const CallArgument& a) {
        (Self(&o)->*method)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
      });
    } else if constexpr (std::is_same_v<Arg, float>) {
      Add(std::move(name), ArgumentKind::Float, [method](Object& o, const CallArgument& a) {
        (Self(&o)->*method)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
      });
    } else if constexpr (std::is_same_v<Arg, std::string>) {
      Add(std::move(name), ArgumentKind::String, [method](Object& o, const CallArgument& a) {
        (Self(&o)->*method)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string());
      });
    } else if constexpr (std::is_pointer_v<Arg> && std::is_base_of_v<Object, std::remove_pointer_t<Arg>>) {
      Add(std::move(name), ArgumentKind::Object, [method](Object& o, const CallArgument& a) {
        Object* target = std::holds_alternative<Ref<Object>>(a) ? std::get<Ref<Object>>(a).Get() : nullptr;
        (Self(&o)->*method)(dynamic_cast<Arg>(target));
      });
    } else {
      static_assert(sizeof(Arg) == 0,
                    "wireable methods take nothing, bool, int, float, std::string or an object pointer");
    }
    return *this;
  }

private:
  static T* Self(void* self) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(static_cast<Object*>(self));
    else
      return static_cast<T*>(self);
  }
  static T* Self(Object* self) { return static_cast<T*>(self); }
  void Add(std::string name, ArgumentKind kind, std::function<void(Object&, const CallArgument&)> call) {
    _info._methods.push_back({std::move(name), kind, std::move(call)});
  }
  TypeInfo& _info;
};

template <class T>
void TypeRegistry::Register(std::string name) {
  _pending.push_back([name = std::move(name)](TypeRegistry& registry) {
    auto info = std::make_unique<TypeInfo>();
    info->_name = name;
    info->_cppType = std::type_index(typeid(T));
    info->_isObject = std::is_base_of_v<Object, T>;
    if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->_factory = [] { return std::unique_ptr<Object>(new T()); };
    if constexpr (Reflected<T>) {
      TypeBuilder<T> builder(*info);
      T::Reflect(builder);
    }
    registry._byName[name] = info.get();
    registry._byType[info->_cppType] = info.get();
    registry._types.push_back(std::move(info));
  });
}

template <class T>
const TypeInfo& RecordInfo() {
  static const TypeInfo info = [] {
    TypeInfo built;
    built._name = typeid(T).name();
    built._cppType = std::type_index(typeid(T));
    TypeBuilder<T> builder(built);
    T::Reflect(builder);
    return built;
  }();
  return info;
}

namespace detail {
template <class T>
struct TypeRegistration {
  explicit TypeRegistration(const char* name) { TypeRegistry::Instance().Register<T>(name); }
};
}  // namespace detail

}  // namespace Engine

#define ENGINE_REFLECT_CONCAT2(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT2(a, b)
// Registers a type under its content name. Use once, in a .cpp, at namespace scope.
#define ENGINE_REGISTER_TYPE(Type, Name)                                                                        \
  namespace {                                                                                                   \
  const ::Engine::detail::TypeRegistration<Type> ENGINE_REFLECT_CONCAT(g_typeRegistration_, __COUNTER__){Name}; \
  }

#include "engine/Reflection/Codecs.h"
