#include "game/Common/BalanceScripts/BalanceFormula.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace Common::BalanceScripts {
namespace {

// Marks an evaluation under way (which also closes the steady read) on every way in, and opens
// the steady read again for the bound names on every way out.
struct EvaluatingScope {
  EvaluatingScope(std::uint64_t& readyFor, const std::uint64_t& boundVersion) : ready(readyFor), bound(boundVersion) {
    ready = BalanceFormula::kEvaluating;
  }
  ~EvaluatingScope() { ready = bound; }
  std::uint64_t& ready;
  const std::uint64_t& bound;
};

// Text equality without a library call: the check runs at every read, and formulas are short.
[[gnu::always_inline]] inline bool SameText(const std::string& a, const std::string& b) noexcept {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  // Words that may overlap at the end, so no byte loop is left over.
  const auto word8 = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  const auto word4 = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
  };
  // Sixteen bytes a step; 16 to 32 bytes (most formulas) in one branch.
  if (size >= 16) [[likely]] {
#if defined(__SSE2__)
    const auto same16 = [&](std::size_t at) {
      const __m128i a16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + at));
      const __m128i b16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + at));
      return _mm_cmpeq_epi8(a16, b16);
    };
    const auto all = [](__m128i equal) { return _mm_movemask_epi8(equal) == 0xFFFF; };
    std::size_t at = 0;
    for (; at + 32 < size; at += 16) [[unlikely]] if (!all(same16(at))) return false;
    return all(_mm_and_si128(same16(at), same16(size - 16)));
#else
    const auto differ16 = [&](std::size_t at) {
      return ((word8(x + at) ^ word8(y + at)) | (word8(x + at + 8) ^ word8(y + at + 8))) != 0;
    };
    for (std::size_t i = 0; i + 16 < size; i += 16)
      if (differ16(i)) return false;
    return !differ16(size - 16);
#endif
  }
  if (size >= 8) return word8(x) == word8(y) && word8(x + size - 8) == word8(y + size - 8);
  if (size >= 4) return word4(x) == word4(y) && word4(x + size - 4) == word4(y + size - 4);
  if (size == 0) return true;
  return x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1];
}

static_assert(sizeof(DataStructures::NumberVariables::UseChoice) == sizeof(std::uint32_t),
              "a constant reference is told by its 32-bit choice");

double ReadReference(const void* source) {
  const auto* reference = static_cast<const VariableDictionary::Reference*>(source);
  // The commonest source behind a formula's variable, read here without a call through Value().
  if (reference->useChoice == DataStructures::NumberVariables::UseChoice::DataVariable && !reference->cacheValue)
      [[likely]] {
    if (DataStructures::NumberVariables::NumericDataAsset* asset = reference->dataVariable.Get()) [[likely]]
      return static_cast<double>(asset->GetValue());
  }
  return static_cast<double>(reference->Value());
}

// The word of `handle` that holds its target's address, or null if the handle is not laid out so.
// A standard-layout class shares its address with its first member, which for a handle is the
// target pointer; checked against the handle's own answer all the same.
const void* HandleTargetWord(const Engine::Ref<DataStructures::NumberVariables::NumericDataAsset>& handle) {
  static_assert(std::is_standard_layout_v<Engine::Ref<DataStructures::NumberVariables::NumericDataAsset>>);
  const void* word = &handle;
  DataStructures::NumberVariables::NumericDataAsset* target;
  std::memcpy(&target, word, sizeof target);
  return target == handle.RawUnchecked() ? word : nullptr;
}

double ThrowBindingError(const void* source) {
  throw *static_cast<const SimpleExpressionEngine::EvaluationException*>(source);
}

}  // namespace

// A number field, read by name at each read like any other target's.
double BalanceFormula::ReadField(const void* source) {
  const auto* field = static_cast<const FieldRead*>(source);
  return field->context->ResolveVariable(*field->name);
}

BalanceFormula::BalanceFormula() : _context(*this) {
  using Args = std::span<const double>;
  _functions.Add("rand", 2, [this](Args a) { return Rand(a[0], a[1]); });
  _functions.Add("rectArea", 2, [](Args a) { return RectArea(a[0], a[1]); });
  _functions.Add("rectPerimeter", 2, [](Args a) { return RectPerimeter(a[0], a[1]); });
  _functions.Add("sqr", 1, [](Args a) { return Sqr(a[0]); });
}

float BalanceFormula::Evaluate() {
  // Formula text has no conditionals, so a formula that reads itself never ends.
  if (_readyFor == kEvaluating) [[unlikely]]
    ThrowReadsItself();
  if (!_program || !SameText(_parsedText, priceFormula)) [[unlikely]]
    Compile();
  if (!_bound || _boundVersion != variables.Version()) [[unlikely]]
    Bind();
  EvaluatingScope scope(_readyFor, _boundVersion);
  return static_cast<float>(_program->Run(_variableSlots, _functionSlots));
}

void BalanceFormula::ThrowReadsItself() const {
  throw SimpleExpressionEngine::EvaluationException("Formula '" + name() + "' refers to itself");
}

void BalanceFormula::Compile() {
  _program.reset();  // a text that fails to parse is tried again at the next read
  _bound = false;
  _readyFor = kNotReady;
  _constant = false;
  _program = SimpleExpressionEngine::Program::Compile(*SimpleExpressionEngine::Parser::Parse(priceFormula));
  _parsedText = priceFormula;
  ++_parseCount;
  _constant = _program->IsConstant();
  if (_constant) _constantValue = static_cast<float>(_program->Code()[0].number);
}

SimpleExpressionEngine::Program::VariableSlot BalanceFormula::SlotFor(const VariableDictionary::Reference& reference) {
  using DataStructures::NumberVariables::NumericDataAsset;
  using DataStructures::NumberVariables::UseChoice;
  using Cell = SimpleExpressionEngine::Program::Cell;
  SimpleExpressionEngine::Program::VariableSlot slot{.read = &ReadReference, .source = &reference};
  // The number is read in place for as long as the reference keeps the choice it has now.
  slot.tag = &reference.useChoice;
  slot.directTag = static_cast<std::uint32_t>(reference.useChoice);
  switch (reference.useChoice) {
    case UseChoice::Constant:
      slot.direct = &reference.constantValue;
      break;
    case UseChoice::MemoryVariable:
      slot.direct = &reference.memoryVariable;
      break;
    case UseChoice::DataVariable: {
      // An asset that stores its number as it gives it, read where it stores it while the
      // reference, uncached, still points at it and it has not been destroyed. Its control block
      // is held, so its address cannot come back for another object. Anything else (a formula, a
      // set's size) is read through GetValue, guarded against a formula that reads itself.
      NumericDataAsset* asset = reference.dataVariable.Get();
      const NumericDataAsset::StoredNumber stored =
          asset && !reference.cacheValue ? asset->StoredNumberField() : NumericDataAsset::StoredNumber{};
      const void* target = HandleTargetWord(reference.dataVariable);
      // Both watched words hold the asset's address: the handle's target and the control
      // block's object (its Object base, the same address for every asset kind here).
      // The choice and the cache flag are watched in one load from the reference's start.
      const auto* start = reinterpret_cast<const unsigned char*>(&reference);
      const bool choiceThenFlag = static_cast<const void*>(&reference.useChoice) == start &&
                                  static_cast<const void*>(&reference.cacheValue) == start + sizeof(UseChoice);
      if (stored.field && target && choiceThenFlag &&
          static_cast<const void*>(static_cast<const Engine::Object*>(asset)) == asset) {
        const std::shared_ptr<Engine::ObjectControl>& control = reference.dataVariable.ControlBlock();
        _heldControls.push_back(control);
        slot.direct = stored.field;
        slot.cell = stored.isInt ? Cell::WatchedInt : Cell::WatchedFloat;
        slot.tag = start;
        slot.held = target;
        slot.heldToo = &control->object;
        slot.heldValue = asset;
        slot.directTag = ~slot.directTag;  // watched
        break;
      }
      slot.directTag = ~slot.directTag;  // never in place
      break;
    }
    default:
      slot.directTag = ~slot.directTag;
      break;
  }
  return slot;
}

void BalanceFormula::Bind() {
  using SimpleExpressionEngine::EvaluationException;
  using Slot = SimpleExpressionEngine::Program::VariableSlot;
  const std::vector<std::string>& names = _program->VariableNames();
  _variableSlots.clear();
  _heldControls.clear();
  _bindingErrors.clear();
  _bindingErrors.reserve(names.size());  // slots point into it: no reallocation below
  _fieldReads.clear();
  _fieldReads.reserve(names.size());
  for (const std::string& variableName : names) {
    // The same outcomes, in the same order of precedence, as ReflectionContext::ResolveVariable.
    double number = 0.0;
    const FieldKind field = FindField(variableName, number);
    if (field == FieldKind::Number) {
      _fieldReads.push_back({&_context, &variableName});
      _variableSlots.push_back(Slot{.read = &ReadField, .source = &_fieldReads.back()});
      continue;
    }
    if (field == FieldKind::Other) {
      _bindingErrors.emplace_back("Variable '" + variableName + "' is a field that does not hold a number");
    } else if (const VariableDictionary::Reference* reference = variables.Find(variableName)) {
      _variableSlots.push_back(SlotFor(*reference));
      continue;
    } else {
      _bindingErrors.emplace_back("Unknown variable: '" + variableName + "'",
                                  std::map<std::string, std::string>{{"UnknownVariable", variableName}});
    }
    _variableSlots.push_back(Slot{.read = &ThrowBindingError, .source = &_bindingErrors.back()});
  }
  _functionSlots = _program->BindFunctions(_functions);
  _boundVersion = variables.Version();
  _bound = true;
  _readyFor = _boundVersion;
}

float BalanceFormula::GetValue() {
  // The steady read, Evaluate() without its slow paths: a text compiled as it is now, and either
  // folded to a number (which reads nothing, so needs no binding and cannot read itself) or
  // bound for the dictionary as it is, with no evaluation of this formula under way (which sets
  // _readyFor to kEvaluating). Compile clears _constant and _readyFor first.
  if (SameText(_parsedText, priceFormula)) [[likely]] {
    if (_constant) return _constantValue;
    if (_readyFor == variables.Version()) [[likely]] {
      // Reading only values in place reaches no other code, so needs no guard against itself.
      double value;
      if (_program->RunInPlace(_variableSlots, value)) [[likely]]
        return static_cast<float>(value);
      return GetValueRunning();
    }
  }
  return GetValueSlowly();
}

float BalanceFormula::GetValueRunning() {
  EvaluatingScope scope(_readyFor, _boundVersion);
  try {
    return static_cast<float>(_program->Run(_variableSlots, _functionSlots));
  } catch (const SimpleExpressionEngine::EvaluationException& e) {
    return Fallback(e);
  }
}

float BalanceFormula::GetValueSlowly() {
  // A read from inside this formula's own evaluation: let the outermost read report it.
  if (_readyFor == kEvaluating) return Evaluate();
  try {
    return Evaluate();
  } catch (const SimpleExpressionEngine::SyntaxException& e) {
    return Fallback(e);
  } catch (const SimpleExpressionEngine::EvaluationException& e) {
    return Fallback(e);
  }
}

float BalanceFormula::Fallback(const std::exception& fault) const {
  Report(fmt::format("{}; using {}", fault.what(), kFallbackValue));
  return kFallbackValue;
}

int BalanceFormula::ToWhole(double value, Rounding rounding) const {
  double whole = std::nearbyint(value);  // the default rounding mode: nearest, halves to even
  if (rounding == Rounding::Floor) whole = std::floor(value);
  if (rounding == Rounding::Truncate) whole = std::trunc(value);
  if (std::isfinite(whole) && whole >= static_cast<double>(std::numeric_limits<int>::min()) &&
      whole <= static_cast<double>(std::numeric_limits<int>::max()))
    return static_cast<int>(whole);
  Report(fmt::format("the value {} is not a whole number an int can hold; using {}",
                     DataStructures::NumberVariables::FormatFloat(static_cast<float>(value)), kFallbackInt));
  return kFallbackInt;
}

std::string BalanceFormula::AssetName() const {
  if (const Engine::AssetDatabase* database = Engine::AssetDatabase::Current()) {
    std::string path = database->PathOf(*this);
    if (!path.empty()) return path;
  }
  return name().empty() ? std::string("(unnamed)") : name();
}

void BalanceFormula::Report(const std::string& fault) const {
  const std::string line = fmt::format("Formula {} (priceFormula \"{}\"): {}", AssetName(), priceFormula, fault);
  if (line == _reported) return;
  _reported = line;
  Engine::Log::Error(line);
}

double BalanceFormula::Rand(double a, double b) {
  return a + (b - a) * Engine::Random::Global().NextDouble();
}

SimpleExpressionEngine::IFormulaTarget::FieldKind BalanceFormula::FindField(std::string_view fieldName,
                                                                            double& /*number*/) const {
  // The public fields are the text and the dictionary; neither holds a number.
  if (fieldName == "priceFormula" || fieldName == SimpleExpressionEngine::ReflectionContext::Variables)
    return FieldKind::Other;
  return FieldKind::None;
}

std::optional<double> BalanceFormula::FindVariable(const std::string& variableName) const {
  const VariableDictionary::Reference* reference = variables.Find(variableName);
  if (!reference) return std::nullopt;
  return static_cast<double>(reference->Value());
}

void BalanceFormula::Reflect(Engine::TypeBuilder<BalanceFormula>& t) {
  t.Base<DataStructures::NumberVariables::NumericDataAsset>()
      .Field("priceFormula", &BalanceFormula::priceFormula)
      .Field("variables", &BalanceFormula::variables);
}

}  // namespace Common::BalanceScripts

ENGINE_REGISTER_TYPE(Common::BalanceScripts::BalanceFormula, "BalanceFormula")
