/*
 * Evaluates one formula from the command line and prints its value. AddFormulaCommand binds the
 * arguments to a FormulaCommand, and Run turns each NAME=VALUE into a constant before evaluating,
 * so a malformed variable is reported without the formula being tried. Results go to `out` and
 * problems to `err`.
 */
#include "apps/chopsaurus/FormulaCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "game/Common/BalanceScripts/BalanceFormula.h"

namespace Chopsaurus {

namespace {

using Common::DataStructures::NumberVariables::NumericReference;

constexpr const char* kFunctions =
    "Functions:\n"
    "  rand(a, b)            a + (b - a) * r, r uniform in [0, 1)\n"
    "  rectArea(w, h)        w * h\n"
    "  rectPerimeter(w, h)   (w + h) * 2\n"
    "  sqr(x)                x * x\n"
    "Operators + - * / and parentheses; numbers are plain decimals (no exponent).\n"
    "A text that starts with '-' goes after '--': chopsaurus formula -- \"-2*3\"";

// A finite number that fits a float, as a constant reference holds it; false with the reason.
bool ParseValue(const std::string& text, float& out, std::string& why) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "1.5x" is refused. An overflow such as "1e999" is still a
  // well-formed number and falls through to the range check.
  if (text.empty() || ec == std::errc::invalid_argument || ptr != end) {
    why = "is not a number";
    return false;
  }
  const auto narrowed = static_cast<float>(value);
  // Both widths are tested: "1e39" fits a double but not a float, while "inf" and "nan" parse
  // successfully and are refused here.
  if (ec == std::errc::result_out_of_range || !std::isfinite(value) || !std::isfinite(narrowed)) {
    why = "is out of range (a finite float)";
    return false;
  }
  out = narrowed;
  return true;
}

std::string ValueText(float value) {
  // Handled apart so that a NaN with its sign bit set does not print as "-nan".
  if (std::isnan(value)) return "nan";
  return fmt::format("{}", value);
}

}  // namespace

int FormulaCommand::Run(std::ostream& out, std::ostream& err) const {
  Common::BalanceScripts::BalanceFormula formula;
  formula.priceFormula = text;
  for (const std::string& variable : variables) {
    // Splits at the first '=', so "a=b=1" gives the name "a" and the value "b=1", which is then
    // refused.
    const auto equals = variable.find('=');
    const std::string name = variable.substr(0, equals);
    if (equals == std::string::npos || name.empty()) {
      err << "--var " << variable << ": expected NAME=VALUE\n";
      return 2;
    }
    float value = 0.0f;
    std::string why;
    if (!ParseValue(variable.substr(equals + 1), value, why)) {
      err << "--var " << variable << ": the value " << why << "\n";
      return 2;
    }
    formula.variables.Set(name, NumericReference::Constant(value));
  }
  try {
    // The value is computed before anything is written, so a failing formula leaves `out` empty.
    out << ValueText(formula.Evaluate()) << "\n";
    return 0;
  } catch (const std::runtime_error& e) {  // SyntaxException, EvaluationException
    err << e.what() << "\n";
    return 1;
  }
}

void AddFormulaCommand(CLI::App& app, FormulaCommand& formula) {
  // The handle is kept so the caller can tell after parsing whether this subcommand was chosen.
  // CLI11 writes into `formula` while parsing, so it must still be alive then.
  formula.command = app.add_subcommand("formula", "Evaluate a balance formula and print its value");
  formula.command->add_option("text", formula.text, "Formula text, e.g. \"hpBase * (0.5 + 0.5 * lvl)\"")->required();
  formula.command->add_option("--var", formula.variables, "A variable as NAME=VALUE (repeatable)");
  formula.command->footer(kFunctions);
}

}  // namespace Chopsaurus
