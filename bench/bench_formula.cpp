// Balance formula reads against muParser on the same texts and values. Two figures per text:
// a repeated read of an unchanged formula (the steady case: a price read every frame), and the
// first read of a new text, parse included (every text is read at least once). The text is
// alternated with a copy that has one trailing space so every iteration parses anew, on both
// sides. Variables are Constant dictionary entries on our side (read in place), or for the
// "...Assets" rows FloatVariable assets behind DataVariable entries (as most shipped formulas read
// them), and bound doubles on muParser's.
// Printed at the end: ours / muParser for each text and figure of the same run.
// Goal: repeated reads <= 1.0x muParser; first reads far below 1.0x.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"

namespace {

using Common::BalanceScripts::BalanceFormula;
using Common::DataStructures::NumberVariables::FloatVariable;
using Common::DataStructures::NumberVariables::NumericReference;

struct Variable {
  const char* name;
  double value;
};

struct Case {
  const char* id;
  const char* text;
  std::vector<Variable> variables;
  bool fromAssets = false;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"constant", "2+3*4", {}},
      {"price", "base*level*1.15+sqr(level)", {{"base", 10.0}, {"level", 7.0}}},
      {"priceAssets", "base*level*1.15+sqr(level)", {{"base", 10.0}, {"level", 7.0}}, true},
      {"hp", "hpBase * (0.5 + 0.5 * lvl)", {{"hpBase", 120.0}, {"lvl", 3.0}}},
      {"hpAssets", "hpBase * (0.5 + 0.5 * lvl)", {{"hpBase", 120.0}, {"lvl", 3.0}}, true},
      {"area", "rectArea(w, h) - rectPerimeter(w, h) / 4 + 1", {{"w", 6.0}, {"h", 2.5}}},
      {"signs", "-(a - b) * -(2 / 4) + c * 0.25", {{"a", 5.0}, {"b", 2.0}, {"c", 8.0}}},
  };
  return cases;
}

double Sqr(double x) {
  return x * x;
}
double RectArea(double w, double h) {
  return w * h;
}
double RectPerimeter(double w, double h) {
  return (w + h) * 2.0;
}

// Asset-backed variables live in `assets`, which must outlive the formula.
void SetUp(BalanceFormula& formula, const Case& c, std::vector<std::unique_ptr<FloatVariable>>& assets) {
  for (const Variable& v : c.variables) {
    if (!c.fromAssets) {
      formula.variables.Set(v.name, NumericReference::Constant(static_cast<float>(v.value)));
      continue;
    }
    assets.push_back(std::make_unique<FloatVariable>());
    assets.back()->value = static_cast<float>(v.value);
    formula.variables.Set(v.name, NumericReference::Data(assets.back().get()));
  }
  formula.priceFormula = c.text;
}

// Variables live in `values`, which must outlive the parser.
void SetUp(mu::Parser& parser, const Case& c, std::vector<double>& values) {
  values.clear();
  for (const Variable& v : c.variables) values.push_back(v.value);
  for (std::size_t i = 0; i < c.variables.size(); ++i) parser.DefineVar(c.variables[i].name, &values[i]);
  parser.DefineFun("sqr", Sqr);
  parser.DefineFun("rectArea", RectArea);
  parser.DefineFun("rectPerimeter", RectPerimeter);
  parser.SetExpr(c.text);
}

void BM_Formula(benchmark::State& state, const Case* c) {
  std::vector<std::unique_ptr<FloatVariable>> assets;
  BalanceFormula formula;
  SetUp(formula, *c, assets);
  for (auto _ : state) benchmark::DoNotOptimize(formula.GetValue());
}

void BM_MuParser(benchmark::State& state, const Case* c) {
  mu::Parser parser;
  std::vector<double> values;
  SetUp(parser, *c, values);
  for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
}

void BM_FormulaFirst(benchmark::State& state, const Case* c) {
  std::vector<std::unique_ptr<FloatVariable>> assets;
  BalanceFormula formula;
  SetUp(formula, *c, assets);
  const std::string texts[2] = {c->text, std::string(c->text) + " "};
  int next = 0;
  for (auto _ : state) {
    formula.priceFormula = texts[next];
    next ^= 1;
    benchmark::DoNotOptimize(formula.GetValue());
  }
  state.counters["parses"] = formula.ParseCount();
}

void BM_MuParserFirst(benchmark::State& state, const Case* c) {
  mu::Parser parser;
  std::vector<double> values;
  SetUp(parser, *c, values);
  const std::string texts[2] = {c->text, std::string(c->text) + " "};
  int next = 0;
  for (auto _ : state) {
    parser.SetExpr(texts[next]);
    next ^= 1;
    benchmark::DoNotOptimize(parser.Eval());
  }
}

// Both sides must agree before their speeds mean anything.
bool SameResults() {
  bool same = true;
  for (const Case& c : Cases()) {
    std::vector<std::unique_ptr<FloatVariable>> assets;
    BalanceFormula formula;
    SetUp(formula, c, assets);
    mu::Parser parser;
    std::vector<double> values;
    SetUp(parser, c, values);
    const float ours = formula.GetValue();
    const auto theirs = static_cast<float>(parser.Eval());
    if (std::fabs(ours - theirs) > 1e-4f * std::fabs(theirs)) {
      std::printf("%s: '%s' gives %g here and %g in muParser\n", c.id, c.text, ours, theirs);
      same = false;
    }
  }
  return same;
}

std::string Name(const char* kind, const Case& c) {
  return std::string(kind) + "/" + c.id;
}

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(
      argc, argv, reporter,
      {
          .before =
              [&] {
                if (!SameResults()) return false;
                for (const Case& c : Cases()) {
                  benchmark::RegisterBenchmark(Name("BM_Formula", c).c_str(), BM_Formula, &c);
                  benchmark::RegisterBenchmark(Name("BM_MuParser", c).c_str(), BM_MuParser, &c);
                  benchmark::RegisterBenchmark(Name("BM_FormulaFirst", c).c_str(), BM_FormulaFirst, &c);
                  benchmark::RegisterBenchmark(Name("BM_MuParserFirst", c).c_str(), BM_MuParserFirst, &c);
                }
                return true;
              },
          .after =
              [&] {
                for (const Case& c : Cases()) {
                  reporter.PrintRatio(Name("BM_Formula", c).c_str(), Name("BM_MuParser", c).c_str());
                  reporter.PrintRatio(Name("BM_FormulaFirst", c).c_str(), Name("BM_MuParserFirst", c).c_str());
                }
                std::printf("goal: repeated reads <= 1.0x muParser, first reads far below 1.0x\n");
              },
      });
}
