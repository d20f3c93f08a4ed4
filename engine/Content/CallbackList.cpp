/*
 * Runs a stored list of method calls by reflected name, then the listeners added at run time, and
 * lets the stored list be loaded, cloned and saved as a field. Loading fills each call from JSON
 * and asks for its object references; these arrive later through callbacks that write into the
 * call and check it. Invoke repeats that check on each run with the same helpers, FindReceiver and
 * Fits, so a call that no longer works is logged and skipped. Listeners belong to the running list
 * alone: the codec neither copies nor writes them.
 */
#include "engine/Content/CallbackList.h"

#include "engine/Content/ContentPath.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace Engine {
namespace {

// The articles are part of the text because Mismatch puts these words straight into its sentence.
const char* KindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "none";
    case ArgumentKind::Bool:
      return "a bool";
    case ArgumentKind::Int:
      return "an int";
    case ArgumentKind::Float:
      return "a float";
    case ArgumentKind::String:
      return "a string";
    case ArgumentKind::Object:
      return "an object";
  }
  return "an unknown kind";
}

// "takes no argument, the call gives an int"
std::string Mismatch(ArgumentKind wanted, ArgumentKind given) {
  // Wanted Int and given String read "takes an int argument, the call gives a string"; callers put
  // the subject in front.
  const std::string takes = wanted == ArgumentKind::None ? std::string("takes no argument")
                                                         : std::string("takes ") + KindName(wanted) + " argument";
  return takes + ", the call gives " + KindName(given);
}

// The cases are positions of the alternatives in CallArgument, so reordering that variant without
// changing them would mislabel arguments. An argument holding no value falls to the default.
ArgumentKind ArgumentKindOf(const CallArgument& argument) {
  switch (argument.index()) {
    case 1:
      return ArgumentKind::Bool;
    case 2:
      return ArgumentKind::Int;
    case 3:
      return ArgumentKind::Float;
    case 4:
      return ArgumentKind::String;
    case 5:
      return ArgumentKind::Object;
    default:
      return ArgumentKind::None;
  }
}

// Whether a method taking `wanted` can be called with an argument of kind `given`. An int fits a
// float parameter; an object parameter may be left empty.
bool Fits(ArgumentKind wanted, ArgumentKind given) {
  // The conversion goes one way: a float given to an int parameter is refused, so 2.5 is never cut
  // to 2.
  if (wanted == given) return true;
  if (wanted == ArgumentKind::Float && given == ArgumentKind::Int) return true;
  return wanted == ArgumentKind::Object && given == ArgumentKind::None;
}

// Components carry no name of their own: they go by their object's.
std::string NameOf(const Object& object) {
  // A component without an object falls through to its own name.
  if (auto* component = dynamic_cast<const Component*>(&object); component && component->gameObject())
    return component->gameObject()->name();
  return object.name();
}

// "Health" and "Heal" give "Health.Heal"; without a component only the method is named.
std::string Describe(const std::string& component, const std::string& method) {
  return component.empty() ? method : component + "." + method;
}

// The object a call lands on and the method it calls; false with the reason when there is none.
bool FindReceiver(Object& target, const std::string& component, const std::string& method, Object*& receiver,
                  const MethodInfo*& info, std::string& why) {
  // Shared by the check at load and by Invoke. The receiver and method are fit for use only when
  // this returns true; a failure may leave the receiver set.
  TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* wanted = nullptr;
  if (!component.empty()) {
    wanted = registry.Find(component);
    if (!wanted) {
      why = "unknown component type \"" + component + "\"";
      return false;
    }
  }
  receiver = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    // An object can hold many components, so the call must say which type it means.
    if (!wanted) {
      why = "a call on the object \"" + go->name() + "\" needs a \"component\"";
      return false;
    }
    // The first live match in component order wins. IsA also accepts derived types, so a call may
    // name a base type.
    for (const auto& c : go->components()) {
      if (c->IsDestroyed()) continue;
      const TypeInfo* type = registry.TypeOf(*c);
      if (type && type->IsA(*wanted)) {
        receiver = c.get();
        break;
      }
    }
    if (!receiver) {
      why = "\"" + go->name() + "\" has no " + component + " component";
      return false;
    }
  } else {
    // A target that is not a GameObject receives the call itself, and naming a component type is
    // then optional.
    receiver = &target;
  }
  const TypeInfo* type = registry.TypeOf(*receiver);
  if (!type) {
    why = "\"" + NameOf(*receiver) + "\" is not of a reflected type";
    return false;
  }
  // Only a direct target can fail here; a component found by the search above has already passed
  // the same test.
  if (wanted && !type->IsA(*wanted)) {
    why = "\"" + NameOf(*receiver) + "\" is a " + type->name() + ", not a " + component;
    return false;
  }
  // Looked up on the receiver's actual type, so a call naming a base type can still reach a method
  // of the derived one.
  info = type->FindMethod(method);
  if (!info) {
    why = type->name() + " has no method \"" + method + "\"";
    return false;
  }
  return true;
}

}  // namespace

void CallbackList::Invoke() {
  // Index loops: a call may add listeners or calls; those added now run from the next Invoke.
  const std::size_t callCount = _calls.size();
  // The second bound covers a list that shrinks: if the first of three calls empties it, the loop
  // ends at i = 1.
  for (std::size_t i = 0; i < callCount && i < _calls.size(); ++i) {
    const PersistentCall call = _calls[i];  // the list may change under the call
    const std::string what = Describe(call.component, call.method);
    Object* target = call.target.Get();
    if (!target) {
      Log::Error("CallbackList: the target of " + what + " is missing (destroyed or never set)");
      continue;
    }
    Object* receiver = nullptr;
    const MethodInfo* method = nullptr;
    std::string why;
    // Resolved anew on each run, so components added or destroyed since loading are taken into
    // account.
    if (!FindReceiver(*target, call.component, call.method, receiver, method, why)) {
      Log::Error("CallbackList: cannot call " + what + " on \"" + NameOf(*target) + "\": " + why);
      continue;
    }
    const ArgumentKind given = ArgumentKindOf(call.argument);
    if (!Fits(method->argument, given)) {
      Log::Error("CallbackList: cannot call " + what + " on \"" + NameOf(*target) + "\": it " +
                 Mismatch(method->argument, given));
      continue;
    }
    // An int 2 is passed as 2.0f, so a float method receives the kind it declares.
    if (method->argument == ArgumentKind::Float && given == ArgumentKind::Int)
      method->invoke(*receiver, CallArgument(static_cast<float>(std::get<int>(call.argument))));
    else
      method->invoke(*receiver, call.argument);
  }
  // Copied after the calls have run, so listeners can add or clear listeners without disturbing
  // this loop; even after a clear, the rest of the copy still runs. Empty functions are skipped,
  // since calling one would throw.
  const std::vector<std::function<void()>> listeners = _listeners;
  for (const auto& listener : listeners)
    if (listener) listener();
}

void CallbackList::AddListener(std::function<void()> listener) {
  _listeners.push_back(std::move(listener));
}

// The persistent calls stay; only listeners added at run time go.
void CallbackList::RemoveAllListeners() noexcept {
  _listeners.clear();
}

namespace {

struct CallbackListCodec final : FieldCodec {
  void Load(void* field, const nlohmann::json& value, LoadContext& ctx) const override {
    auto& calls = static_cast<CallbackList*>(field)->persistentCalls();
    // A value of the wrong kind leaves the field as it was, while null empties it.
    if (!value.is_null() && !value.is_array()) {
      ctx.Error("expected an array of calls, got " + detail::JsonKindName(value));
      return;
    }
    // LoadCall writes only the keys it finds, so a reused element would keep its old component or
    // argument.
    calls.clear();
    if (value.is_null()) return;
    calls.resize(value.size());  // sized first: pending references point into the elements
    for (std::size_t i = 0; i < value.size(); ++i) {
      PathScope scope(ctx, ContentPath::Index(i));
      LoadCall(calls[i], value[i], ctx);
    }
  }

  void Clone(void* dst, const void* src, const CloneContext& ctx) const override {
    auto& out = static_cast<CallbackList*>(dst)->persistentCalls();
    const auto& in = static_cast<const CallbackList*>(src)->persistentCalls();
    // The copied references still point at the source's objects until the loop below passes each
    // through Remap.
    out = in;
    for (PersistentCall& call : out) {
      call.target.Reset(ctx.Remap(call.target.Get()));
      if (auto* object = std::get_if<Ref<Object>>(&call.argument)) object->Reset(ctx.Remap(object->Get()));
    }
  }

  std::string Kind() const override { return "callback list"; }

  // Objects are written by name, not as {"$ref": ...}, so the result describes the list and is not
  // input for Load.
  nlohmann::json Save(const void* field) const override {
    nlohmann::json out = nlohmann::json::array();
    for (const PersistentCall& call : static_cast<const CallbackList*>(field)->persistentCalls()) {
      nlohmann::json entry = nlohmann::json::object();
      entry["target"] = call.target ? nlohmann::json(NameOf(*call.target)) : nlohmann::json(nullptr);
      if (!call.component.empty()) entry["component"] = call.component;
      entry["method"] = call.method;
      // A call without an argument gets no "argument" key; an object argument that is empty is
      // written as null.
      std::visit(
          [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Ref<Object>>)
              entry["argument"] = a ? nlohmann::json(NameOf(*a)) : nlohmann::json(nullptr);
            else if constexpr (!std::is_same_v<A, std::monostate>)
              entry["argument"] = a;
          },
          call.argument);
      out.push_back(std::move(entry));
    }
    return out;
  }

private:
  // "$ref" must be the only key, so {"$ref": "A", "x": 1} is not a reference.
  static bool IsReference(const nlohmann::json& v) {
    return v.is_object() && v.size() == 1 && v.contains("$ref") && v.find("$ref")->is_string();
  }

  static void LoadCall(PersistentCall& call, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_object()) {
      ctx.Error("expected a call {\"target\": ..., \"method\": ...}, got " + detail::JsonKindName(v));
      return;
    }
    // An unknown key is reported, but the rest of the call is still read.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      if (key != "target" && key != "component" && key != "method" && key != "argument") {
        PathScope scope(ctx, key);
        ctx.Error("unknown key \"" + key + "\" of a call (target, component, method, argument)");
      }
    }
    if (auto m = v.find("method"); m == v.end()) {
      ctx.Error("a call needs a \"method\"");
    } else if (!m->is_string()) {
      PathScope scope(ctx, "method");
      ctx.Error("expected a method name, got " + detail::JsonKindName(*m));
    } else {
      call.method = m->get<std::string>();
    }
    if (auto c = v.find("component"); c != v.end()) {
      PathScope scope(ctx, "component");
      if (c->is_string())
        call.component = c->get<std::string>();
      else if (!c->is_null())
        ctx.Error("expected a component type name, got " + detail::JsonKindName(*c));
    }

    ArgumentKind given = ArgumentKind::None;
    bool checkArgument = true;
    if (auto a = v.find("argument"); a != v.end()) {
      PathScope scope(ctx, "argument");
      if (a->is_boolean()) {
        call.argument = a->get<bool>();
        // Must come before the general number test, which integers pass too. An integer too large
        // for an int is stored as a float.
        given = ArgumentKind::Bool;
      } else if (detail::IntegerFitsInt(*a)) {
        call.argument = a->get<int>();
        given = ArgumentKind::Int;
      } else if (a->is_number()) {
        call.argument = a->get<float>();
        given = ArgumentKind::Float;
      } else if (a->is_string()) {
        call.argument = a->get<std::string>();
        given = ArgumentKind::String;
      } else if (IsReference(*a)) {
        // The empty reference is stored at once, so the argument counts as an object even before
        // it is resolved.
        call.argument = Ref<Object>();
        given = ArgumentKind::Object;
        PersistentCall* target = &call;
        ctx.RequestReference(a->find("$ref")->get<std::string>(), "Object", [target](Object* o) {
          target->argument = Ref<Object>(o);
          return true;
        });
      } else if (!a->is_null()) {
        ctx.Error("expected a bool, a number, a string or {\"$ref\": ...}, got " + detail::JsonKindName(*a));
        checkArgument = false;  // already a fault; the method's kind would only repeat it
      }
    }

    // Read last because the callback below captures the argument's kind by value and so needs it
    // settled.
    auto t = v.find("target");
    if (t == v.end() || t->is_null()) {
      ctx.Error("a call needs a \"target\"");
      return;
    }
    // Opened only now, so that a missing target is reported on the call itself.
    PathScope scope(ctx, "target");
    if (!IsReference(*t)) {
      ctx.Error("expected a reference {\"$ref\": \"...\"}, got " + detail::JsonKindName(*t));
      return;
    }
    // Checked once the target is known. The loader resolves references before it goes, so the
    // context outlives this callback.
    PersistentCall* target = &call;
    LoadContext* context = &ctx;
    ctx.RequestReference(
        t->find("$ref")->get<std::string>(), "callback target", [target, context, given, checkArgument](Object* o) {
          target->target.Reset(o);
          // A missing or wrongly typed method has been reported above and left the name empty;
          // looking it up would add a second fault.
          if (target->method.empty()) return true;
          Object* receiver = nullptr;
          const MethodInfo* method = nullptr;
          std::string why;
          // A failed check is only reported: the target stays set, and Invoke tests the call again
          // before making it.
          if (!FindReceiver(*o, target->component, target->method, receiver, method, why)) {
            context->Error("cannot call " + Describe(target->component, target->method) + ": " + why);
          } else if (checkArgument && !Fits(method->argument, given)) {
            context->Error(Describe(target->component, target->method) + " " + Mismatch(method->argument, given));
          }
          return true;
        });
  }
};

}  // namespace

// One stateless codec, built on the first call and kept until the program ends; callers must not
// delete it.
const FieldCodec* CodecFor<CallbackList>::Get() {
  static const CallbackListCodec codec;
  return &codec;
}

}  // namespace Engine
