#pragma once
// Content codec for "reference objects": handles whose copies share one state (FloatReference,
// NumericReferenceChoice). Content loads into the handle's own state, key by key like any record;
// copying a template gives each copy a state of its own, as copying a value record would.
//
// A handle type provides `State` (a record with Reflect), `State& state() const` and
// `void AdoptState(std::shared_ptr<State>)`.
#include <memory>

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables::detail {

template <class Handle>
struct SharedRecordCodec final : Engine::FieldCodec {
  using State = typename Handle::State;
  void Load(void* field, const nlohmann::json& value, Engine::LoadContext& ctx) const override {
    if (!value.is_object()) {
      ctx.Error("expected an object, got " + Engine::detail::JsonKindName(value));
      return;
    }
    Engine::RecordInfo<State>().LoadFields(&static_cast<Handle*>(field)->state(), value, ctx);
  }
  void Clone(void* dst, const void* src, const Engine::CloneContext& ctx) const override {
    auto fresh = std::make_shared<State>();
    Engine::RecordInfo<State>().CloneFields(fresh.get(), &static_cast<const Handle*>(src)->state(), ctx);
    static_cast<Handle*>(dst)->AdoptState(std::move(fresh));
  }
  // "record": a whole-field override starts from the defaults, a nested key merges.
  [[nodiscard]] std::string Kind() const override { return "record"; }
  [[nodiscard]] nlohmann::json Save(const void* field) const override {
    const State& state = static_cast<const Handle*>(field)->state();
    nlohmann::json out = nlohmann::json::object();
    for (const Engine::FieldInfo* f : Engine::RecordInfo<State>().AllFields())
      out[f->name] = f->codec->Save(f->address(const_cast<State*>(&state)));
    return out;
  }
};

}  // namespace Common::DataStructures::NumberVariables::detail
