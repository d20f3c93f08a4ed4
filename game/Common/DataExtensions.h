#pragma once
// Generic helpers of the common library: the saved-record format and small list utilities.
//
// Record format: a record is a plain struct that lists its saved members once,
//   template <class Visitor> static void VisitFields(Visitor&& visit) { visit("values", &Resources::values); }
// and is written as one JSON object with a member per field, named as given, in that order,
// indented by four spaces. Fields may be bool, integers, enums (as their integer), float, double,
// std::string, std::vector and std::array of those, and nested records.
// Reading is forgiving about what is missing and strict about what is there: an absent member
// leaves the field at the record's default and an unknown member is ignored, but a member of the
// wrong kind (a string where a number belongs, an integer out of the field's range) makes the
// whole text unreadable, so that a damaged record is never half-applied. A JSON array longer than
// a std::array field fills it and the rest is ignored; a shorter one fills what it has.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Common::DataExtensions {

namespace Detail {

using Json = nlohmann::ordered_json;  // keeps members in insertion (declaration) order

struct FieldProbe {
  template <class M, class C>
  void operator()(const char*, M C::*) const {}
};

}  // namespace Detail

template <class T>
concept Record = std::is_class_v<T> && requires {
  T::VisitFields(Detail::FieldProbe{});
};

namespace Detail {

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Widened through its shortest text so that 0.1f is written 0.1, not 0.10000000149011612.
[[nodiscard]] double WidenForText(float value);

template <class T>
[[nodiscard]] Json Encode(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(WidenForText(value));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsStdArray<T>::value || IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(Encode<typename T::value_type>(element));
    return out;
  } else if constexpr (Record<T>) {
    Json out = Json::object();
    T::VisitFields([&](const char* name, auto member) { out[name] = Encode(value.*member); });
    return out;
  } else {
    static_assert(kUnsupported<T>, "this field type has no saved form");
  }
}

// False, with `error` naming the member path, when `json` is not of the field's kind.
template <class T>
[[nodiscard]] bool Decode(const Json& json, T& out, std::string& error, const std::string& path) {
  auto fail = [&](std::string_view expected) {
    error = (path.empty() ? std::string("the record") : path) + " is not " + std::string(expected);
    return false;
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return fail("a boolean");
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using Integer =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if (!json.is_number_integer()) return fail("an integer");
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (!std::in_range<Integer>(number)) return fail("an integer in range");
      out = static_cast<T>(static_cast<Integer>(number));
    } else {
      const auto number = json.get<std::int64_t>();
      if (!std::in_range<Integer>(number)) return fail("an integer in range");
      out = static_cast<T>(static_cast<Integer>(number));
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) return fail("a number");
    out = static_cast<T>(json.get<double>());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return fail("a string");
    out = json.get<std::string>();
    return true;
  } else if constexpr (IsStdArray<T>::value) {
    if (!json.is_array()) return fail("an array");
    const std::size_t count = std::min(out.size(), json.size());
    for (std::size_t i = 0; i < count; ++i)
      if (!Decode(json[i], out[i], error, path + "[" + std::to_string(i) + "]")) return false;
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return fail("an array");
    T values(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element{};
      if (!Decode(json[i], element, error, path + "[" + std::to_string(i) + "]")) return false;
      values[i] = std::move(element);
    }
    out = std::move(values);
    return true;
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return fail("an object");
    bool ok = true;
    T::VisitFields([&](const char* name, auto member) {
      if (!ok) return;
      auto found = json.find(name);
      if (found == json.end()) return;
      ok = Decode(*found, out.*member, error, path.empty() ? std::string(name) : path + "." + name);
    });
    return ok;
  } else {
    static_assert(kUnsupported<T>, "this field type has no saved form");
  }
}

}  // namespace Detail

// The saved form of a record (or of any supported field value), indented by four spaces.
template <class T>
[[nodiscard]] std::string ToJson(const T& value) {
  return Detail::Encode(value).dump(4, ' ', false, Detail::Json::error_handler_t::replace);
}

// Parses text written by ToJson (any whitespace). Empty when the text is not JSON or a member is
// of the wrong kind; `error`, when given, then says why. Never throws on bad input.
template <class T>
requires std::is_default_constructible_v<T>
[[nodiscard]] std::optional<T> ToDeserialized(std::string_view json, std::string* error = nullptr) {
  const Detail::Json parsed = Detail::Json::parse(json.begin(), json.end(), nullptr, false);
  std::string reason;
  if (parsed.is_discarded()) {
    if (error) *error = "the text is not JSON";
    return std::nullopt;
  }
  T value{};
  if (!Detail::Decode(parsed, value, reason, "")) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  }
  return value;
}

// Index of the first element equal to `target`, or -1.
template <std::ranges::input_range Range, class T>
[[nodiscard]] int IndexOf(const Range& values, const T& target) {
  int index = 0;
  for (const auto& value : values) {
    if (value == target) return index;
    ++index;
  }
  return -1;
}

// Divides every element by the sum of the elements that are numbers (NaN is skipped in the sum
// but still divided); when that sum is not positive every element becomes 1.
void NormalizeValues(std::vector<float>& values);

// Removes elements from the end, or appends default elements, until the length matches.
template <class T, class A>
void SetListSize(std::vector<T, A>& list, std::size_t length) {
  list.resize(length);
}
template <class T, class A>
void SetArraySize(std::vector<T, A>& array, std::size_t length) {
  array.resize(length);
}

}  // namespace Common::DataExtensions
