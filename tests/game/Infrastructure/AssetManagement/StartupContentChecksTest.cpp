// Content faults that would otherwise surface only in play: a build scene list that lacks a scene
// the start-up flow loads, a formula text that does not parse, a radius or count that is negative
// or beyond the float range. Each is named by file, field and what is wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Content/Validate.h"
#include "tests/support/TempContent.h"

namespace {

// A table of small content folders, one fault in each, is run through Engine::ValidateContent, and
// the single fault that comes back must equal the expected one in full. Formula and Vision build
// the JSON for the formula and radius cases, and this function turns a fault list into text for
// failure messages. A second test writes sound content, including values at the edge of the rules,
// and expects no fault.
std::string Dump(const std::vector<Engine::ContentError>& faults) {
  std::string text;
  for (const auto& f : faults) text += f.ToString() + "\n";
  return text;
}

// One row of the table: the files to write, then the file, path and message of the one fault they
// must cause.
struct FaultCase {
  const char* what;
  bool startupScenes;  // write the two scenes the start-up flow needs first
  std::map<std::string, std::string> files;
  std::string file;
  std::string path;
  std::string message;  // the whole message
};

// Gives the single-scene case a real scene to list, so the short list remains its one fault.
constexpr const char* kEmptyScene = R"({ "$scene": true, "objects": [] })";

// The text is pasted between JSON quotes without escaping, so it must hold no quote or backslash.
// Formula("(100") gives a priceFormula of "(100".
std::string Formula(const std::string& text) {
  return R"({ "$type": "BalanceFormula", "priceFormula": ")" + text + R"(" })";
}

// The radius is passed as text and pasted in as a bare JSON number, so a value such as 1e39
// reaches the validator as written, not first squeezed into a float.
std::string Vision(const std::string& radius) {
  return R"({ "$type": "Vision", "visionRadius": { "constantValue": )" + radius + " } }";
}

TEST(StartupContentChecksTest, EachFaultIsNamedByFileAndField) {
  // The messages separate near neighbours. An empty scene list names build indices 0 and 1 as
  // lacking, a list of one names index 1. A radius of -1e38 fits in a float and is refused for its
  // sign, while 1e39 is above 3.4e38 and is refused for its size.
  const std::vector<FaultCase> cases = {
      {"no build scene list",
       false,
       {},
       "Settings/BuildScenes.json",
       "",
       "the build scene list is missing: no asset \"Settings/BuildScenes\""},
      {"an empty build scene list",
       false,
       {{"Settings/BuildScenes.json", R"({ "$buildScenes": [] })"}},
       "Settings/BuildScenes.json",
       "$buildScenes",
       "lists 0 scene(s), but the game starts by loading build index 0 (the preloader scene) and build index 1 (the "
       "main "
       "scene)"},
      {"a single build scene",
       false,
       {{"Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/Preloader"] })"},
        {"Scenes/Preloader.json", kEmptyScene}},
       "Settings/BuildScenes.json",
       "$buildScenes",
       "lists 1 scene(s), but the game starts by loading build index 1 (the main scene)"},
      {"an unclosed parenthesis",
       true,
       {{"Data/Price.json", Formula("(100")}},
       "Data/Price.json",
       "priceFormula",
       "\"(100\": Missing close parenthesis"},
      {"an empty formula",
       true,
       {{"Data/Price.json", Formula("")}},
       "Data/Price.json",
       "priceFormula",
       "\"\": Unexpect token: EOF"},
      {"two numbers in a row",
       true,
       {{"Data/Price.json", Formula("2 3")}},
       "Data/Price.json",
       "priceFormula",
       "\"2 3\": Unexpected characters at end of expression"},
      {"a call without arguments",
       true,
       {{"Data/Price.json", Formula("sqr()")}},
       "Data/Price.json",
       "priceFormula",
       "\"sqr()\": Unexpect token: CloseParens"},
      {"a negative vision radius",
       true,
       {{"Data/Vision/V.json", Vision("-1")}},
       "Data/Vision/V.json",
       "visionRadius.constantValue",
       "must not be negative, got -1"},
      {"a vision radius of -1e38",
       true,
       {{"Data/Vision/V.json", Vision("-1e38")}},
       "Data/Vision/V.json",
       "visionRadius.constantValue",
       "must not be negative, got -1e+38"},
      {"a vision radius beyond the float range",
       true,
       {{"Data/Vision/V.json", Vision("1e39")}},
       "Data/Vision/V.json",
       "visionRadius.constantValue",
       "out of range: expected a finite number of at most 3.4e38 in size, got 1e+39"},
      {"a negative collider radius in a template",
       true,
       {{"Prefabs/Tree.json",
         R"({ "$template": true, "components": [ { "$type": "SphereCollider", "radius": -2 } ] })"}},
       "Prefabs/Tree.json",
       "components[0].radius",
       "must not be negative, got -2"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::TempContent content;
    // Without these scenes the build scene list would add a fault of its own and break the count
    // of one below.
    if (c.startupScenes) content.WriteStartupScenes();
    content.Write(c.files);
    const auto faults = Engine::ValidateContent(content.root());
    // ASSERT rather than EXPECT, because the next line reads faults[0], which an empty list does
    // not have. A failure here also ends the test, so later cases do not run.
    ASSERT_EQ(faults.size(), 1u) << Dump(faults);
    EXPECT_EQ(faults[0], (Engine::ContentError{c.file, c.path, c.message})) << Dump(faults);
  }
}

TEST(StartupContentChecksTest, SoundStartupScenesFormulasAndRadiiPass) {
  TestSupport::TempContent content;
  content.WriteStartupScenes();
  // The raw string needs the json delimiter because the formula ends in a parenthesis followed by
  // a quote, which would close a plain raw string early. The radius of 0 is the lower edge: zero
  // is not negative, so it passes.
  content.Write({
      {"Data/Price.json", R"json({ "$type": "BalanceFormula", "priceFormula": "hpBase * (0.5 + 0.5 * lvl) + sqr(1/0)",
        "variables": { "hpBase": { "constantValue": 40 } } })json"},
      {"Data/Vision/V.json", Vision("0")},
  });
  const auto faults = Engine::ValidateContent(content.root());
  // An unknown variable (lvl) or a division by zero shows only when the formula is read.
  EXPECT_TRUE(faults.empty()) << Dump(faults);
}

}  // namespace
