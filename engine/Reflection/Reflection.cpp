/*
 * Keeps the run-time descriptions of types and uses them to find, load and clone fields by name.
 * Registrations wait in a pending list until the first lookup, when EnsureBuilt runs them, links
 * each type to its base and marks the components. The TypeInfo methods then walk those base links,
 * so a derived type also answers for what it inherits. Loading goes from LoadFields through
 * LoadField, which applies the sign rule, to the field's codec.
 */
#include "engine/Reflection/Reflection.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace Engine {

namespace detail {
// The wording completes "expected ..., got ...". It follows how the value is stored, so 2.0 is
// called a number with a fraction.
std::string JsonKindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number with a fraction";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unknown value";
  }
}

glm::quat QuatFromEulerDegrees(glm::vec3 degrees) {
  return Transform::EulerToQuat(degrees);
}

std::string ReferenceTargetName(std::type_index type) {
  // Without a registration the C++ name is demangled, or used raw if that fails. The demangled
  // buffer comes from malloc, so it is copied into `name` and then freed; free accepts null.
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Drop namespaces, but not the ones inside template arguments.
  const auto cut = name.rfind("::", name.find('<'));
  return cut == std::string::npos ? name : name.substr(cut + 2);
}
}  // namespace detail

bool TypeInfo::IsA(const TypeInfo& other) const noexcept {
  for (const TypeInfo* t = this; t; t = t->_base)
    if (t == &other) return true;
  return false;
}

std::unique_ptr<Object> TypeInfo::Create() const {
  return _factory ? _factory() : nullptr;
}

// Searches from the most derived type towards the base, so a derived field hides a base field of
// the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->_base)
    for (const FieldInfo& f : t->_fields)
      if (f.name == name) return &f;
  return nullptr;
}

// Base fields come first, the reverse of the search order in FindField. The pointers lead into the
// types' own field lists and own nothing.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->_base) chain.push_back(t);
  std::vector<const FieldInfo*> fields;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->_fields) fields.push_back(&f);
  return fields;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->_base)
    for (const MethodInfo& m : t->_methods)
      if (m.name == name) return &m;
  return nullptr;
}

// Unlike AllFields this lists derived methods first, so the first entry with a given name is the
// one FindMethod returns.
std::vector<const MethodInfo*> TypeInfo::AllMethods() const {
  std::vector<const MethodInfo*> methods;
  for (const TypeInfo* t = this; t; t = t->_base)
    for (const MethodInfo& m : t->_methods) methods.push_back(&m);
  return methods;
}

// The const_cast is needed because address() takes a mutable pointer; the codec receives the
// source as const again.
void TypeInfo::CloneFields(void* dst, const void* src, const CloneContext& ctx) const {
  for (const TypeInfo* t = this; t; t = t->_base)
    for (const FieldInfo& f : t->_fields) f.codec->Clone(f.address(dst), f.address(const_cast<void*>(src)), ctx);
}

void TypeInfo::LoadFields(void* self, const nlohmann::json& object, LoadContext& ctx,
                          const std::vector<std::string>& ignored) const {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
    // Opened before the lookup, so that an unknown field is reported under its own key. A fault in
    // one field does not stop the others from loading.
    PathScope scope(ctx, key);
    const FieldInfo* field = FindField(key);
    if (!field) {
      ctx.Error("unknown field \"" + key + "\" of " + _name);
      continue;
    }
    LoadField(*field, field->address(self), it.value(), ctx);
  }
}

namespace {

// False, with a fault at the offending place, when `value` holds a negative number where the
// field cannot have one.
bool NotNegative(const nlohmann::json& value, LoadContext& ctx) {
  if (value.is_number()) {
    if (value.get<double>() >= 0.0) return true;
    ctx.Error("must not be negative, got " + value.dump());
    return false;
  }
  if (value.is_array()) {
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      PathScope scope(ctx, "[" + std::to_string(i) + "]");
      // The call stands before `&& ok` so that it runs even after a failure: [1, -2, -3] reports
      // both [1] and [2].
      ok = NotNegative(value[i], ctx) && ok;
    }
    return ok;
  }
  if (value.is_object()) {
    // In an object only a numeric "constantValue" is checked; other members pass.
    const auto constant = value.find("constantValue");
    if (constant == value.end() || !constant->is_number()) return true;
    PathScope scope(ctx, "constantValue");
    return NotNegative(*constant, ctx);
  }
  // Other kinds pass here, and the codec reports them if they do not suit the field.
  return true;
}

}  // namespace

void LoadField(const FieldInfo& field, void* address, const nlohmann::json& value, LoadContext& ctx) {
  // Checked before loading, so a refused value leaves the field untouched, even where only one
  // array element is negative.
  if (field.nonNegative && !NotNegative(value, ctx)) return;
  field.codec->Load(address, value, ctx);
}

// Created on first use, so it is ready for callers that run during static initialisation, whatever
// the order of the files.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::EnsureBuilt() {
  if (_pending.empty()) return;
  // The list is emptied before the builders run: a builder that looks up a type re-enters this
  // function, finds nothing pending and returns at once.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& build : pending) build(*this);
  for (auto& info : _types) {
    // Bases are linked after all builders have run, since a derived type may be registered before
    // its base. typeid(void) marks a type that has none.
    if (info->_baseType != std::type_index(typeid(void)) && !info->_base) {
      auto it = _byType.find(info->_baseType);
      if (it != _byType.end()) info->_base = it->second;
    }
  }
  static const TypeInfo* component = nullptr;
  auto it = _byType.find(std::type_index(typeid(Component)));
  component = it == _byType.end() ? nullptr : it->second;
  // Needs the finished base links, because IsA follows them.
  for (auto& info : _types) info->_isComponent = component && info->IsA(*component);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  EnsureBuilt();
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  EnsureBuilt();
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) {
  // The type stored on the component wins; the lookup by C++ type is only the fallback.
  if (auto* component = dynamic_cast<const Component*>(&object); component && component->Type())
    return component->Type();
  return Find(std::type_index(typeid(object)));
}

const TypeInfo* TypeRegistry::TypeOf(const Component& component) {
  if (const TypeInfo* type = component.Type()) return type;
  return Find(std::type_index(typeid(component)));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  EnsureBuilt();
  std::vector<const TypeInfo*> all;
  for (auto& t : _types) all.push_back(t.get());
  return all;
}

// The engine's own component types are described here, so that the object model (engine/Core)
// does not depend on reflection.
void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
  // SetEnabled is callable from content, so designer-wired calls can switch a component off.
  t.Base<Component>().Field("enabled", &Behaviour::_enabled).Method("SetEnabled", &Behaviour::SetEnabled);
}

// The pose is copied by Instantiate itself; the description gives the type its place.
void Transform::Reflect(TypeBuilder<Transform>& t) {
  t.Base<Component>();
}

}  // namespace Engine

// EnsureBuilt looks Component up by its C++ type: without this registration no type would be
// marked as a component.
ENGINE_REGISTER_TYPE(Engine::Component, "Component")
ENGINE_REGISTER_TYPE(Engine::Behaviour, "Behaviour")
ENGINE_REGISTER_TYPE(Engine::Transform, "Transform")
