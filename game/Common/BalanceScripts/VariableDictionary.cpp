/*
 * Gives the name-to-reference dictionary its lookups and edits, and supplies the codec through
 * which the engine loads, copies and saves it. The direct edits raise the version only when the
 * set of names changes, while the codec writes through the mutable `entries()`, which raises it
 * once per call. Holders of entry pointers compare that version to know when to look them up
 * again. Values go through the element codec of the reference type, so this code handles only the
 * names.
 */
#include "game/Common/BalanceScripts/VariableDictionary.h"

#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"

namespace Common::BalanceScripts {

VariableDictionary::Reference* VariableDictionary::Find(std::string_view name) {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

const VariableDictionary::Reference* VariableDictionary::Find(std::string_view name) const {
  auto it = _entries.find(name);
  return it == _entries.end() ? nullptr : &it->second;
}

void VariableDictionary::Set(const std::string& name, Reference reference) {
  // Replacing an entry keeps its node, so only a new name changes the set of entries.
  auto [it, added] = _entries.try_emplace(name);
  // Runs for old and new names alike: setting `lvl` twice on an empty dictionary leaves one entry
  // with the second value and raises the version once, from 0 to 1.
  it->second = std::move(reference);
  if (added) ++_version;
}

bool VariableDictionary::Remove(std::string_view name) {
  auto it = _entries.find(name);
  if (it == _entries.end()) return false;
  // Erasing destroys the node, so pointers that `Find` gave out for this entry dangle from here
  // on.
  _entries.erase(it);
  ++_version;
  return true;
}

namespace {

// Loads and copies the dictionary as the plain string-keyed map it holds.
struct VariableDictionaryCodec final : Engine::FieldCodec {
  void Load(void* field, const nlohmann::json& value, Engine::LoadContext& ctx) const override {
    auto& entries = static_cast<VariableDictionary*>(field)->entries();
    if (!value.is_object()) {
      ctx.Error("expected an object of name: reference pairs, got " + Engine::detail::JsonKindName(value));
      return;
    }
    // Reached only for an object, so a value of another kind keeps the old entries; an object
    // replaces them instead of merging.
    entries.clear();
    const Engine::FieldCodec* element = Engine::GetCodec<VariableDictionary::Reference>();
    for (auto it = value.begin(); it != value.end(); ++it) {
      Engine::PathScope scope(ctx, it.key());
      // std::map nodes never move, so references requested into an entry stay valid.
      element->Load(&entries[it.key()], it.value(), ctx);
    }
  }
  void Clone(void* dst, const void* src, const Engine::CloneContext& ctx) const override {
    auto& out = static_cast<VariableDictionary*>(dst)->entries();
    const auto& in = static_cast<const VariableDictionary*>(src)->entries();
    out.clear();
    const Engine::FieldCodec* element = Engine::GetCodec<VariableDictionary::Reference>();
    for (const auto& [name, reference] : in) element->Clone(&out[name], &reference, ctx);
  }
  [[nodiscard]] std::string Kind() const override { return "variable dictionary"; }
  [[nodiscard]] nlohmann::json Save(const void* field) const override {
    nlohmann::json out = nlohmann::json::object();
    const Engine::FieldCodec* element = Engine::GetCodec<VariableDictionary::Reference>();
    for (const auto& [name, reference] : static_cast<const VariableDictionary*>(field)->entries())
      out[name] = element->Save(&reference);
    return out;
  }
};

}  // namespace
}  // namespace Common::BalanceScripts

const Engine::FieldCodec* Engine::CodecFor<Common::BalanceScripts::VariableDictionary>::Get() {
  static const Common::BalanceScripts::VariableDictionaryCodec codec;
  return &codec;
}
