/*
 * Lets animator states hold scripts of any registered behaviour type: a codec turns a slot's JSON
 * into a prototype, and a factory turns the prototype into a separate instance. Loading, cloning
 * and instantiating share one path, in which the type registry finds the type, Make creates an
 * empty object, and the type's reflected fields are then filled from JSON or from another
 * behaviour. Loading reports its faults through the load context, while instantiating logs them
 * and returns null.
 */
#include "engine/Animation/StateMachineBehaviour.h"

#include "engine/Core/Log.h"

namespace Engine {
namespace {

// The cast goes through Object first because a void pointer carries no type: a behaviour with
// several bases can hold its Object part at another address. Loading, cloning and saving all take
// their field address from this pair, so they agree on where the fields start.
void* FieldsOf(StateMachineBehaviour& behaviour) {
  return static_cast<void*>(static_cast<Object*>(&behaviour));
}
const void* FieldsOf(const StateMachineBehaviour& behaviour) {
  return static_cast<const void*>(static_cast<const Object*>(&behaviour));
}

// A new, field-less instance of `type`; null when the type cannot be made or is not a behaviour.
std::unique_ptr<StateMachineBehaviour> Make(const TypeInfo& type) {
  std::unique_ptr<Object> made = type.Create();
  // Checked before release, so an object of the wrong type is still owned by `made` and is deleted
  // on return.
  if (!dynamic_cast<StateMachineBehaviour*>(made.get())) return nullptr;
  std::unique_ptr<StateMachineBehaviour> owned(static_cast<StateMachineBehaviour*>(made.release()));
  owned->SetName(type.name());
  return owned;
}

struct SlotCodec final : FieldCodec {
  void Load(void* field, const nlohmann::json& value, LoadContext& ctx) const override {
    auto& slot = *static_cast<StateMachineBehaviourSlot*>(field);
    // Emptied first, so every early return below leaves an empty slot and not the previous
    // prototype.
    slot.prototype.reset();
    if (!value.is_object()) {
      ctx.Error("expected a state behaviour {\"$type\": ...}, got " + detail::JsonKindName(value));
      return;
    }
    auto typeValue = value.find("$type");
    if (typeValue == value.end()) {
      ctx.Error("a state behaviour needs a \"$type\"");
      return;
    }
    const TypeInfo* type = nullptr;
    {
      PathScope at(ctx, "$type");
      if (!typeValue->is_string()) {
        ctx.Error("expected a type name, got " + detail::JsonKindName(*typeValue));
        return;
      }
      const std::string name = typeValue->get<std::string>();
      TypeRegistry& registry = TypeRegistry::Instance();
      type = registry.Find(name);
      const TypeInfo* base = registry.Get<StateMachineBehaviour>();
      if (!type) {
        ctx.Error("unknown type \"" + name + "\"");
        return;
      }
      // A null base refuses every type, so StateMachineBehaviour must itself be registered, as the
      // last line of the file does.
      if (!base || !type->IsA(*base)) {
        ctx.Error(name + " is not a StateMachineBehaviour");
        return;
      }
      if (!type->CanCreate()) {
        ctx.Error(name + " cannot be made (abstract, or not default-constructible)");
        return;
      }
    }
    std::unique_ptr<StateMachineBehaviour> made = Make(*type);
    if (!made) return;
    // Loaded in place: references the loader resolves later point into this object, which the
    // slot keeps alive.
    type->LoadFields(FieldsOf(*made), value, ctx, {"$type"});
    slot.prototype = std::move(made);
  }

  // Makes a second prototype with its own fields, unlike plain copying of a slot, which shares the
  // pointer. An empty source, or a type the registry does not know, gives an empty slot without a
  // message.
  void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
    auto& out = *static_cast<StateMachineBehaviourSlot*>(dst);
    const auto& in = *static_cast<const StateMachineBehaviourSlot*>(src);
    out.prototype.reset();
    if (!in.prototype) return;
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(*in.prototype);
    if (!type) return;
    std::unique_ptr<StateMachineBehaviour> made = Make(*type);
    if (!made) return;
    type->CloneFields(FieldsOf(*made), FieldsOf(*in.prototype), ctx);
    out.prototype = std::move(made);
  }

  std::string Kind() const override { return "state behaviour"; }

  nlohmann::json Save(const void* field) const override {
    const auto& slot = *static_cast<const StateMachineBehaviourSlot*>(field);
    if (!slot.prototype) return nullptr;
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(*slot.prototype);
    nlohmann::json out = nlohmann::json::object();
    // An unregistered type is saved as "?" with no fields, since the field list comes from the
    // type.
    out["$type"] = type ? type->name() : std::string("?");
    if (type)
      for (const FieldInfo* f : type->AllFields())
        out[f->name] = f->codec->Save(f->address(const_cast<void*>(FieldsOf(*slot.prototype))));
    return out;
  }
};

}  // namespace

StateMachineBehaviour::~StateMachineBehaviour() = default;

void StateMachineBehaviour::Reflect(TypeBuilder<StateMachineBehaviour>& /*t*/) {}

std::unique_ptr<StateMachineBehaviour> InstantiateStateMachineBehaviour(const StateMachineBehaviour& prototype) {
  const TypeInfo* type = TypeRegistry::Instance().TypeOf(prototype);
  // Tested apart from the Make call below so that a missing registration gets its own message.
  if (!type || !type->CanCreate()) {
    Log::Error("State behaviour type " + detail::ReferenceTargetName(typeid(prototype)) +
               " is not registered; register it with ENGINE_REGISTER_TYPE");
    return nullptr;
  }
  std::unique_ptr<StateMachineBehaviour> made = Make(*type);
  if (!made) {
    Log::Error("State behaviour type " + type->name() + " could not be made");
    return nullptr;
  }
  type->CloneFields(FieldsOf(*made), FieldsOf(prototype), CloneContext{});
  return made;
}

const FieldCodec* CodecFor<StateMachineBehaviourSlot>::Get() {
  static const SlotCodec codec;
  return &codec;
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::StateMachineBehaviour, "StateMachineBehaviour")
