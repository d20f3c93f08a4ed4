#pragma once
// `chopsaurus formula "TEXT" [--var NAME=VALUE]...`: evaluates a balance formula the way content
// does (a BalanceFormula whose variables are constants), so designers can try one before using it.
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Chopsaurus {

struct FormulaCommand {
  CLI::App* command = nullptr;
  std::string text;
  std::vector<std::string> variables;  // NAME=VALUE

  // Prints the value (shortest text that reads back as the same float: at most 9 significant
  // digits; inf, -inf, nan) and returns 0; or the formula's error message and 1; or, for a
  // malformed --var, says why and returns 2.
  [[nodiscard]] int Run(std::ostream& out, std::ostream& err) const;
};

// Adds the "formula" subcommand, whose arguments land in `formula`.
void AddFormulaCommand(CLI::App& app, FormulaCommand& formula);

}  // namespace Chopsaurus
