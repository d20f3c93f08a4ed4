// Every kind of content fault is reported with its file and JSON path; bad content never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Layers.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace ContentTest;
namespace fs = std::filesystem;

// Written into every case's folder; these two load without a fault.
const std::map<std::string, std::string> kHelpers = {
    {"Data/A.json", R"({ "$type": "CtAsset" })"},
    {"Prefabs/Base.json", R"({
  "$template": true, "name": "Base",
  "components": [ { "$type": "CtTarget" }, { "$type": "CtHolder" } ],
  "children": [ { "name": "Child" } ]
})"},
    {"Scenes/S0.json", R"({ "$scene": true, "objects": [] })"},
};

// One row of the table: the files to write beside the helpers, and the single fault that must be
// among those reported. The message is matched as a part, so wording around it can change without
// touching the row.
struct FaultCase {
  // Shown by gtest when a check fails, which is how a failing row is recognised.
  const char* what;
  std::map<std::string, std::string> files;
  std::string file;
  // Empty when the fault concerns the file as a whole, for example when the JSON cannot be parsed
  // and there is no value to point at.
  std::string path;
  std::string message;  // a part of the message
};

// Builds a template around the given components. The extra text goes right after the closing
// bracket of the array, so it must begin with its own comma: Template("", R"(, "layer": "Lava")")
// ends in "components": [  ], "layer": "Lava" }.
std::string Template(const std::string& components, const std::string& extra = "") {
  return R"({ "$template": true, "name": "T", "components": [ )" + components + " ]" + extra + " }";
}

// The paths in these rows follow one grammar: keys joined by dots, array positions in brackets
// counted from 0, and override keys quoted inside brackets because they contain dots and #
// themselves, as in overrides["#CtHolder.reach"]. A list is blamed by element, as in list[1], but
// a vector is one value, so a bad number inside offset is reported at offset without an index. The
// table is built on the first call and shared afterwards.
const std::vector<FaultCase>& Cases() {
  // The number rows show at which stage a value is refused. 1e39 fits a double, so it parses and
  // fails only when a float field takes it, with that field's path. 1e400 is beyond a double, so
  // the parser rejects the file and the path is empty. For integers, 2147483648 is one past the
  // largest int, and 18446744073709551616 is one past the largest unsigned 64-bit value, yet both
  // must give a range fault at the field and not wrap around.
  static const std::vector<FaultCase> cases = {
      // Files
      {"invalid JSON, with the parser's position",
       {{"Data/X.json", "{\n  \"$type\": \"CtAsset\",\n  \"count\": 3,,\n}"}},
       "Data/X.json",
       "",
       "invalid JSON: parse error at line 3, column"},
      {"not an object at the top",
       {{"Data/X.json", "[1, 2]"}},
       "Data/X.json",
       "",
       "expected a JSON object at the top, got an array"},
      {"no kind marker", {{"Data/X.json", R"({ "count": 1 })"}}, "Data/X.json", "", "not a content file"},
      {"two kind markers",
       {{"Data/X.json", R"({ "$type": "CtAsset", "$template": true })"}},
       "Data/X.json",
       "",
       "a file is one kind of content"},
      // Types
      {"unknown $type", {{"Data/X.json", R"({ "$type": "Nope" })"}}, "Data/X.json", "$type", "unknown type \"Nope\""},
      {"component type as a data asset",
       {{"Data/X.json", R"({ "$type": "CtTarget" })"}},
       "Data/X.json",
       "$type",
       "CtTarget is a component type"},
      {"Transform as a data asset",
       {{"Data/X.json", R"({ "$type": "Transform" })"}},
       "Data/X.json",
       "$type",
       "Transform is a component type"},
      {"data asset type as a component",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtAsset" })")}},
       "Prefabs/T.json",
       "components[0].$type",
       "CtAsset is not a component type: data assets are files of their own"},
      {"unknown component type",
       {{"Prefabs/T.json", Template(R"({ "$type": "Nope" })")}},
       "Prefabs/T.json",
       "components[0].$type",
       "unknown type \"Nope\""},
      {"component without $type",
       {{"Prefabs/T.json", Template(R"({ "hits": 1 })")}},
       "Prefabs/T.json",
       "components[0]",
       "a component needs a \"$type\""},
      {"Transform as a component",
       {{"Prefabs/T.json", Template(R"({ "$type": "Transform" })")}},
       "Prefabs/T.json",
       "components[0].$type",
       "every object has its Transform"},
      // Fields and values
      {"unknown field of a data asset",
       {{"Data/X.json", R"({ "$type": "CtAsset", "cuont": 1 })"}},
       "Data/X.json",
       "cuont",
       "unknown field \"cuont\" of CtAsset"},
      {"unknown field of a component",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtTarget" }, { "$type": "CtHolder", "nope": 1 })")}},
       "Prefabs/T.json",
       "components[1].nope",
       "unknown field \"nope\" of CtHolder"},
      {"wrong value kind",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": "three" })"}},
       "Data/X.json",
       "count",
       "expected an integer, got a string"},
      {"wrong value kind in a record",
       {{"Data/X.json", R"({ "$type": "CtAsset", "stat": { "constant": true } })"}},
       "Data/X.json",
       "stat.constant",
       "expected a number, got a boolean"},
      {"wrong value kind in an array",
       {{"Data/X.json", R"({ "$type": "CtAsset", "list": [1, "two"] })"}},
       "Data/X.json",
       "list[1]",
       "expected an integer, got a string"},
      {"integer too big for an int",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": 18446744073709551615 })"}},
       "Data/X.json",
       "count",
       "out of range: expected an integer from -2147483648 to 2147483647, got 18446744073709551615"},
      // Numbers out of range
      {"2^31 for an int",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": 2147483648 })"}},
       "Data/X.json",
       "count",
       "out of range: expected an integer from -2147483648 to 2147483647, got 2147483648"},
      {"below the int range",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": -2147483649 })"}},
       "Data/X.json",
       "count",
       "out of range: expected an integer"},
      {"2^64 for an int (beyond every integer type)",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": 18446744073709551616 })"}},
       "Data/X.json",
       "count",
       "out of range: expected an integer"},
      {"out of range in an array of ints",
       {{"Data/X.json", R"({ "$type": "CtAsset", "list": [1, 4294967296] })"}},
       "Data/X.json",
       "list[1]",
       "out of range: expected an integer"},
      {"a fraction for an int",
       {{"Data/X.json", R"({ "$type": "CtAsset", "count": 2.5 })"}},
       "Data/X.json",
       "count",
       "expected an integer, got a number with a fraction"},
      {"1e39 for a float (it would be infinite)",
       {{"Data/X.json", R"({ "$type": "CtAsset", "speed": 1e39 })"}},
       "Data/X.json",
       "speed",
       "out of range: expected a finite number of at most 3.4e38 in size, got 1e+39"},
      {"-1e39 for a float",
       {{"Data/X.json", R"({ "$type": "CtAsset", "speed": -1e39 })"}},
       "Data/X.json",
       "speed",
       "out of range: expected a finite number"},
      {"1e39 inside a vector",
       {{"Data/X.json", R"({ "$type": "CtAsset", "offset": [0, 1e39, 0] })"}},
       "Data/X.json",
       "offset",
       "out of range: expected a finite number"},
      {"1e39 inside a record",
       {{"Data/X.json", R"({ "$type": "CtAsset", "stat": { "constant": 1e39 } })"}},
       "Data/X.json",
       "stat.constant",
       "out of range: expected a finite number"},
      {"a number beyond even a double",
       {{"Data/X.json", R"({ "$type": "CtAsset", "precise": 1e400 })"}},
       "Data/X.json",
       "",
       "invalid JSON"},
      {"an enumeration number beyond its type",
       {{"Data/X.json", R"({ "$type": "CtAsset", "color": 4294967296 })"}},
       "Data/X.json",
       "color",
       "out of range"},
      // Fields that cannot be negative
      {"a negative radius",
       {{"Data/X.json", R"({ "$type": "CtAsset", "radius": -1 })"}},
       "Data/X.json",
       "radius",
       "must not be negative, got -1"},
      {"a hugely negative radius",
       {{"Data/X.json", R"({ "$type": "CtAsset", "radius": -1e38 })"}},
       "Data/X.json",
       "radius",
       "must not be negative, got -1e+38"},
      {"a negative element of a list that cannot have one",
       {{"Data/X.json", R"({ "$type": "CtAsset", "delays": [0.5, -2] })"}},
       "Data/X.json",
       "delays[1]",
       "must not be negative, got -2"},
      {"a negative field of a component",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtTarget" }, { "$type": "CtHolder", "reach": -0.5 })")}},
       "Prefabs/T.json",
       "components[1].reach",
       "must not be negative, got -0.5"},
      {"a negative override",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "#CtHolder.reach": -3 } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtHolder.reach\"]",
       "must not be negative, got -3"},
      {"unknown enumeration member",
       {{"Data/X.json", R"({ "$type": "CtAsset", "color": "Purple" })"}},
       "Data/X.json",
       "color",
       "unknown enumeration member \"Purple\""},
      {"reference written as a string",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": "Data/A" })"}},
       "Data/X.json",
       "other",
       "expected a reference {\"$ref\": \"...\"} or null, got a string"},
      // Objects
      {"unknown key of an object",
       {{"Prefabs/T.json", Template("", R"(, "colour": "red")")}},
       "Prefabs/T.json",
       "colour",
       "unknown key \"colour\" of an object"},
      {"child that is not an object",
       {{"Prefabs/T.json", Template("", R"(, "children": [3])")}},
       "Prefabs/T.json",
       "children[0]",
       "expected an object"},
      {"bad layer name",
       {{"Prefabs/T.json", Template("", R"(, "layer": "Lava")")}},
       "Prefabs/T.json",
       "layer",
       "unknown layer \"Lava\""},
      {"bad layer index",
       {{"Prefabs/T.json", Template("", R"(, "children": [ { "name": "C", "layer": 40 } ])")}},
       "Prefabs/T.json",
       "children[0].layer",
       "layer index must be 0..31, got 40"},
      {"position of two numbers",
       {{"Prefabs/T.json", Template("", R"(, "position": [1, 2])")}},
       "Prefabs/T.json",
       "position",
       "expected vec3 as an array of 3 numbers"},
      // References
      {"missing asset",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "Data/Missing" } })"}},
       "Data/X.json",
       "other",
       "reference \"Data/Missing\": no asset \"Data/Missing\""},
      {"dangling path inside a template",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtHolder", "target": { "$ref": "Nope#CtTarget" } })")}},
       "Prefabs/T.json",
       "components[0].target",
       "reference \"Nope#CtTarget\": no object \"Nope\" in this template and no asset of that path"},
      {"no component of that type",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtHolder", "target": { "$ref": "#CtTarget" } })")}},
       "Prefabs/T.json",
       "components[0].target",
       "reference \"#CtTarget\": \"T\" has no CtTarget component"},
      {"reference of the wrong type",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtHolder", "target": { "$ref": "Data/A" } })")}},
       "Prefabs/T.json",
       "components[0].target",
       "reference \"Data/A\" is a CtAsset; this field takes a CtTarget"},
      {"object where a component is wanted",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtHolder", "targets": [ { "$ref": "C" } ] })",
                                    R"(, "children": [ { "name": "C" } ])")}},
       "Prefabs/T.json",
       "components[0].targets[0]",
       "reference \"C\" is an object; this field takes a CtTarget"},
      {"'#Type' in a data asset",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "#CtAsset" } })"}},
       "Data/X.json",
       "other",
       "\"#Type\" needs an object"},
      {"'#Type' on a data asset",
       {{"Prefabs/T.json", Template(R"({ "$type": "CtHolder", "target": { "$ref": "Data/A#CtTarget" } })")}},
       "Prefabs/T.json",
       "components[0].target",
       "\"Data/A\" is a data asset"},
      {"reference to a scene",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "Scenes/S0" } })"}},
       "Data/X.json",
       "other",
       "\"Scenes/S0\" is a scene, not an asset"},
      {"'..' in a reference",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "../outside/Secret" } })"}},
       "Data/X.json",
       "other",
       "may not contain \".\" or \"..\": they never leave the content root"},
      {"absolute reference",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "/etc/passwd" } })"}},
       "Data/X.json",
       "other",
       "not absolute"},
      {"reference with the extension",
       {{"Data/X.json", R"({ "$type": "CtAsset", "other": { "$ref": "Data/A.json" } })"}},
       "Data/X.json",
       "other",
       "without the .json extension"},
      // Variants
      {"extends a missing template",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Gone" })"}},
       "Prefabs/V.json",
       "$extends",
       "extends \"Prefabs/Gone\": no asset \"Prefabs/Gone\""},
      {"extends a data asset",
       {{"Prefabs/V.json", R"({ "$extends": "Data/A" })"}},
       "Prefabs/V.json",
       "$extends",
       "extends \"Data/A\", which is not a template"},
      {"extends a broken file",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Broken" })"}, {"Prefabs/Broken.json", "{"}},
       "Prefabs/V.json",
       "$extends",
       "extends \"Prefabs/Broken\", which cannot be read"},
      {"unknown key of a variant",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overides": {} })"}},
       "Prefabs/V.json",
       "overides",
       "unknown key \"overides\" of a variant"},
      {"override of a missing child",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "Nope.active": false } })"}},
       "Prefabs/V.json",
       "overrides[\"Nope.active\"]",
       "no object \"Nope\" in the template"},
      {"override of a missing component",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "#CtOther.value": 1 } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtOther.value\"]",
       "has no CtOther component"},
      {"override of an unknown field",
       {{"Prefabs/V.json",
         R"({ "$extends": "Prefabs/Base", "overrides": { "Child#Transform.x": 1, "#CtHolder.nope": 1 } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtHolder.nope\"]",
       "unknown field \"nope\" of CtHolder"},
      {"override key without a field",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "#CtHolder": 1 } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtHolder\"]",
       "needs a type and a field"},
      {"override of an unknown property",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "Child.colour": 1 } })"}},
       "Prefabs/V.json",
       "overrides[\"Child.colour\"]",
       "unknown override \"Child.colour\""},
      {"override of the wrong value kind",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "#CtHolder.hits": "many" } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtHolder.hits\"]",
       "expected an integer, got a string"},
      {"override of an unknown nested field",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "#CtHolder.stat.nope": 1 } })"}},
       "Prefabs/V.json",
       "overrides[\"#CtHolder.stat.nope\"]",
       "unknown field \"nope\""},
      {"override of a property with a bad value",
       {{"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "overrides": { "Child.layer": "Lava" } })"}},
       "Prefabs/V.json",
       "overrides[\"Child.layer\"]",
       "unknown layer \"Lava\""},
      // Scenes
      {"dangling path in a scene",
       {{"Scenes/S.json",
         R"({ "$scene": true, "objects": [ { "name": "A", "components": [ { "$type": "CtHolder", "target": { "$ref": "Nope#CtTarget" } } ] } ] })"}},
       "Scenes/S.json",
       "objects[0].components[0].target",
       "no object \"Nope\" in this scene and no asset of that path"},
      {"instance of a missing template",
       {{"Scenes/S.json", R"({ "$scene": true, "objects": [ { "$instance": "Prefabs/Gone" } ] })"}},
       "Scenes/S.json",
       "objects[0].$instance",
       "no asset \"Prefabs/Gone\""},
      {"bad override in an instance",
       {{"Scenes/S.json",
         R"({ "$scene": true, "objects": [ { "$instance": "Prefabs/Base", "overrides": { "#CtHolder.nope": 1 } } ] })"}},
       "Scenes/S.json",
       "objects[0].overrides[\"#CtHolder.nope\"]",
       "unknown field \"nope\" of CtHolder"},
      {"unknown key of a scene",
       {{"Scenes/S.json", R"({ "$scene": true, "objets": [] })"}},
       "Scenes/S.json",
       "objets",
       "unknown key \"objets\" of a scene"},
      // Templates holding copies of templates
      {"template containing itself",
       {{"Prefabs/Loop.json",
         R"({ "$template": true, "children": [ { "name": "A" }, { "$instance": "Prefabs/Loop" } ] })"}},
       "Prefabs/Loop.json",
       "children[1].$instance",
       "\"Prefabs/Loop\" would contain itself"},
      {"templates containing each other",
       {{"Prefabs/P.json", R"({ "$template": true, "children": [ { "$instance": "Prefabs/Q" } ] })"},
        {"Prefabs/Q.json",
         R"({ "$template": true, "children": [ { "children": [ { "$instance": "Prefabs/P" } ] } ] })"}},
       "Prefabs/P.json",
       "children[0].$instance",
       "would contain itself"},
  };
  return cases;
}

// First proves that the helper files load without faults, then loads each row's files twice, once
// with parser threads and once without, and compares the results.
TEST(ContentFaults, EachFaultIsReportedWithItsFileAndJsonPath) {
  {
    // The block ends the life of this folder and database before the rows start.
    TempContent clean;
    clean.Write(kHelpers);
    AssetDatabase db(clean.root());
    // If the helpers had a fault of their own, every LoadAll below would return false for the
    // wrong reason, so the test stops here.
    ASSERT_TRUE(db.LoadAll()) << "the helper files must be clean:\n" << Dump(db.Errors());
  }
  for (const FaultCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A new folder for each row, so files of one row cannot be seen by the next.
    TempContent content;
    content.Write(kHelpers);
    // No row uses the name of a helper file. Keep it so: the helpers would otherwise be
    // overwritten, and the check that they have no faults would blame the row's own damage on
    // them.
    content.Write(c.files);
    // Files parsed ahead on worker threads give the same faults, in the same order, as files
    // parsed one by one when first asked for.
    AssetDatabase db(content.root());
    // Has to come before LoadAll, which does the parsing.
    db.SetParseThreads(3);
    EXPECT_FALSE(db.LoadAll());
    // The wanted fault has to be in the list but need not be alone. The row for an unknown
    // override field, for example, holds two overrides and looks for the fault of the second.
    EXPECT_NE(FindError(db.Errors(), c.file, c.path, c.message), nullptr)
        << "wanted " << c.file << ": " << c.path << ": ..." << c.message << "...\ngot:\n"
        << Dump(db.Errors());
    // The helpers stay clean whatever the case did.
    for (const auto& e : db.Errors()) EXPECT_EQ(kHelpers.count(e.file), 0u) << e.ToString();
    // A second database on the same folder starts with nothing loaded, so it must find every fault
    // by itself.
    AssetDatabase oneByOne(content.root());
    oneByOne.SetParseThreads(0);
    EXPECT_FALSE(oneByOne.LoadAll());
    // Comparing the dumped text checks the order of the faults along with their content, so
    // results that depend on which thread finishes first would show up here.
    EXPECT_EQ(Dump(db.Errors()), Dump(oneByOne.Errors()));
  }
}

// The edges of each range load as written; a whole number written with a point or an exponent
// is still a whole number; a refused value leaves the field at its default.
TEST(ContentFaults, NumbersAtTheEdgesOfTheirRangesLoadAsWritten) {
  TempContent content;
  // The values sit on or near the limits: the smallest and the largest int, a float just inside
  // the finite range of about 3.4028e38, and 0 for the fields that refuse negatives. 1e3 and 2.0
  // must arrive in the int list as 1000 and 2, and the number 2 must select an enumeration member.
  content.Write("Data/Edges.json", R"({ "$type": "CtAsset", "count": -2147483648, "list": [2147483647, 1e3, 2.0],
    "speed": -3.4e38, "radius": 0, "delays": [0, 1.5], "color": 2 })");
  // One refused value of each sort: one past the largest int, beyond float, and negative where
  // that is not allowed.
  content.Write("Data/Refused.json", R"({ "$type": "CtAsset", "count": 2147483648, "speed": 1e39, "radius": -1 })");
  AssetDatabase db(content.root());
  auto* edges = db.Load<CtAsset>("Data/Edges");
  ASSERT_NE(edges, nullptr);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal -2147483648
  // would have a wider type.
  EXPECT_EQ(edges->count, -2147483647 - 1);
  EXPECT_EQ(edges->list, (std::vector<int>{2147483647, 1000, 2}));
  EXPECT_FLOAT_EQ(edges->speed, -3.4e38f);
  EXPECT_EQ(edges->delays, (std::vector<float>{0.0f, 1.5f}));
  EXPECT_EQ(edges->color, CtColor::Blue);
  EXPECT_TRUE(db.Errors().empty()) << Dump(db.Errors());

  auto* refused = db.Load<CtAsset>("Data/Refused");
  ASSERT_NE(refused, nullptr);
  // One fault for each refused value. A higher count would mean that one mistake is reported
  // twice.
  EXPECT_EQ(db.Errors().size(), 3u) << Dump(db.Errors());
  // Zero shows that the value was dropped. Wrapping 2147483648 would give -2147483648 and clamping
  // it would give 2147483647; in the same way speed would be infinite and radius -1.
  EXPECT_EQ(refused->count, 0);
  EXPECT_EQ(refused->speed, 0.0f);
  EXPECT_EQ(refused->radius, 0.0f);
}

TEST(ContentFaults, EveryFaultOfAFileIsListedNotOnlyTheFirst) {
  TempContent content;
  // The five faults lie at different depths and belong to different steps: a property of the root,
  // a value and a reference in the same component, the type of the next component, and a property
  // of a child. Giving up at any of them would hide the later ones.
  content.Write("Prefabs/T.json", R"({
  "$template": true, "layer": "Lava",
  "components": [
    { "$type": "CtHolder", "hits": "x", "target": { "$ref": "Nope#CtTarget" } },
    { "$type": "Nope" }
  ],
  "children": [ { "name": "C", "tag": 3 } ]
})");
  AssetDatabase db(content.root());
  EXPECT_NE(db.Load("Prefabs/T"), nullptr);  // faults leave values at their defaults; the tree still loads
  // Paired as JSON path and part of the message. The order in which the faults are listed is not
  // checked here.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"layer", "unknown layer"},
      {"components[0].hits", "expected an integer"},
      {"components[0].target", "no object \"Nope\""},
      {"components[1].$type", "unknown type"},
      {"children[0].tag", "expected a tag name"},
  };
  // Together with the loop below, the equal size means these five faults and no others.
  EXPECT_EQ(db.Errors().size(), expected.size()) << Dump(db.Errors());
  for (const auto& [path, part] : expected)
    EXPECT_NE(FindError(db.Errors(), "Prefabs/T.json", path, part), nullptr) << path << "\n" << Dump(db.Errors());
}

TEST(ContentFaults, ToStringNamesFilePathAndMessage) {
  // The parts are joined with a colon and a space. When the path is empty, as in the second check,
  // its separator goes too, so the text has no doubled colon.
  EXPECT_EQ((ContentError{"Prefabs/T.json", "components[1].health", "unknown field"}).ToString(),
            "Prefabs/T.json: components[1].health: unknown field");
  EXPECT_EQ((ContentError{"Data/X.json", "", "invalid JSON"}).ToString(), "Data/X.json: invalid JSON");
}

// Four requests fail for four reasons: no such file, broken JSON, a scene asked for as an asset,
// and a path that leaves the root. The caller sees nullptr each time and finds the reason in
// Errors().
TEST(ContentFaults, MissingAndBrokenFilesLoadAsNull) {
  TempContent content;
  content.Write({{"Data/Bad.json", "{ nope"}, {"Scenes/S.json", R"({ "$scene": true })"}});
  AssetDatabase db(content.root());
  EXPECT_EQ(db.Load("Data/Nope"), nullptr);
  EXPECT_EQ(db.Load("Data/Bad"), nullptr);
  // The scene file itself is well formed; it is refused because Load hands out assets.
  EXPECT_EQ(db.Load("Scenes/S"), nullptr);
  EXPECT_EQ(db.Load("../outside/Secret"), nullptr);
  // The fault names the file that was looked for, with its .json extension, although the request
  // was made without one.
  EXPECT_NE(FindError(db.Errors(), "Data/Nope.json", "", "no asset \"Data/Nope\""), nullptr) << Dump(db.Errors());
  EXPECT_NE(FindError(db.Errors(), "Data/Bad.json", "", "invalid JSON"), nullptr) << Dump(db.Errors());
  EXPECT_NE(FindError(db.Errors(), "Scenes/S.json", "", "is a scene file, not an asset"), nullptr) << Dump(db.Errors());
  // Asking twice lists the fault once.
  const std::size_t count = db.Errors().size();
  // The count was taken after the first request for this path, so a failed load that is asked for
  // again must not add to the list.
  EXPECT_EQ(db.Load("Data/Nope"), nullptr);
  EXPECT_EQ(db.Errors().size(), count);
}

TEST(ContentFaults, TagsAndLayerNamesFollowTheGamesTables) {
  TempContent content;
  // The root uses a tag and a layer name that the tables below will contain, and the child uses a
  // tag that they will not.
  content.Write("Prefabs/T.json", R"({ "$template": true, "tag": "Player", "layer": "Pickup/ForPlayer",
    "children": [ { "name": "C", "tag": "Enemy" } ] })");
  // Layer names live in a table outside the database, so this has to be done before the load that
  // looks the name up, and undone afterwards to keep it from leaking into other tests.
  SetLayerName(12, "Pickup/ForPlayer");
  {
    AssetDatabase db(content.root());
    // The known tags belong to this database and are set before the template is loaded, since tags
    // are checked during loading.
    db.SetKnownTags({"Player"});
    auto* root = db.Load<GameObject>("Prefabs/T");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 12);
    EXPECT_NE(FindError(db.Errors(), "Prefabs/T.json", "children[0].tag", "unknown tag \"Enemy\""), nullptr)
        << Dump(db.Errors());
    // The child's tag is the one fault, so the root's tag and its layer name were both accepted.
    EXPECT_EQ(db.Errors().size(), 1u) << Dump(db.Errors());
  }
  // Removes the name given to layer 12. A name that is not in the table gives -1, while the
  // standard names keep their indices, as the last two checks show.
  ResetLayerNames();
  EXPECT_EQ(LayerFromName("Pickup/ForPlayer"), -1);
  EXPECT_EQ(LayerFromName("Ignore Raycast"), 2);
  EXPECT_EQ(LayerFromName("UI"), 5);
}

// ---------------------------------------------------------------- the content root

TEST(ContentFaults, LinksOutOfTheRootAreRefused) {
  TempContent content;
  // The reference goes through a folder that does not exist yet. That is fine, because nothing is
  // resolved until the database loads the file.
  content.Write({
      {"Data/A.json", R"({ "$type": "CtAsset", "other": { "$ref": "Linked/Secret" } })"},
  });
  {
    // The block closes the stream, so the text is on disk before the database reads it.
    std::ofstream secret(content.outside() / "Secret.json");
    // Valid content of a known type, so its place outside the root is the only ground for refusing
    // it.
    secret << R"({ "$type": "CtAsset", "label": "secret" })";
  }
  // Three links lead outside: a folder at the top, a single file and a folder inside Data. The
  // alias leads to a file within the root. Each kind needs its own check, since a path can look
  // harmless in every part and still end up elsewhere.
  fs::create_directory_symlink(content.outside(), content.root() / "Linked");
  fs::create_symlink(content.outside() / "Secret.json", content.root() / "Data/Leak.json");
  fs::create_symlink(content.root() / "Data/A.json", content.root() / "Data/Alias.json");  // stays inside: fine
  // A link one folder down, behind a folder already read from.
  fs::create_directory_symlink(content.outside(), content.root() / "Data/Deep");

  // Created after all the links are in place.
  AssetDatabase db(content.root());
  EXPECT_FALSE(db.LoadAll());
  // LoadAll has already met the links; these requests name the files directly and must be refused
  // as well.
  EXPECT_EQ(db.Load("Linked/Secret"), nullptr);
  EXPECT_EQ(db.Load("Data/Leak"), nullptr);
  EXPECT_EQ(db.Load("Data/Deep/Secret"), nullptr);
  EXPECT_NE(db.Load("Data/Alias"), nullptr);
  // The asset that holds the reference still loads, and only the reference stays null.
  EXPECT_EQ(db.Load<CtAsset>("Data/A")->other.Get(), nullptr);
  const auto& errors = db.Errors();
  // The same folder is reported in several ways: as the link itself when all content is loaded, as
  // a file when it was asked for by path, and at the field that refers to it.
  EXPECT_NE(FindError(errors, "Linked", "", "links outside the content root"), nullptr) << Dump(errors);
  EXPECT_NE(FindError(errors, "Data/Leak.json", "", "links outside the content root"), nullptr) << Dump(errors);
  EXPECT_NE(FindError(errors, "Linked/Secret.json", "", "\"Linked/Secret\" links outside the content root"), nullptr)
      << Dump(errors);
  EXPECT_NE(FindError(errors, "Data/A.json", "other", "reference \"Linked/Secret\": \"Linked/Secret\" links outside"),
            nullptr)
      << Dump(errors);
  EXPECT_EQ(FindError(errors, "Data/Alias.json", "", ""), nullptr) << Dump(errors);
}

TEST(ContentFaults, MissingRootIsAFault) {
  TempContent content;
  // The constructor accepts a folder that does not exist; the problem is reported once something
  // is loaded.
  AssetDatabase db(content.root() / "nowhere");
  EXPECT_FALSE(db.LoadAll());
  EXPECT_EQ(db.Load("Data/A"), nullptr);
  // Stops the test when the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(db.Errors().empty());
  EXPECT_NE(db.Errors().front().message.find("is not a folder"), std::string::npos) << Dump(db.Errors());
}

// ---------------------------------------------------------------- robustness

const std::map<std::string, std::string> kFuzzSeed = {
    {"Data/A.json", R"({ "$type": "CtAsset", "count": 3, "speed": 1.5, "label": "x", "color": "Green",
      "list": [1, 2], "offset": [1, 2, 3], "stat": { "constant": 2, "variable": { "$ref": "Data/A" } },
      "other": { "$ref": "Data/A" }, "prefab": { "$ref": "Prefabs/Base" }, "prefabTarget": { "$ref": "Prefabs/Base" },
      "changed": [ { "target": { "$ref": "Data/A" }, "method": "AddCount", "argument": 2 } ] })"},
    {"Prefabs/Base.json", R"({ "$template": true, "name": "Base", "layer": "Water", "tag": "T",
      "position": [0, 1, 0], "rotation": [0, 45, 0], "scale": [1, 1, 1],
      "components": [ { "$type": "CtTarget", "hits": 1 },
        { "$type": "CtHolder", "target": { "$ref": "#CtTarget" }, "object": { "$ref": "Child" },
          "anchor": { "$ref": "Child/Leaf" }, "asset": { "$ref": "Data/A" }, "targets": [ { "$ref": ".#CtTarget" } ],
          "stat": { "constant": 1, "useConstant": false },
          "onUse": [ { "target": { "$ref": "Child" }, "component": "CtTarget", "method": "Add", "argument": 1 } ] } ],
      "children": [ { "name": "Child", "components": [ { "$type": "CtTarget" } ], "children": [ { "name": "Leaf" } ] } ] })"},
    {"Prefabs/V.json", R"({ "$extends": "Prefabs/Base", "name": "V",
      "overrides": { "#CtHolder.stat.constant": 3, "Child.active": false, "Child#CtTarget.hits": 2,
                     "#CtHolder.targets": [ { "$ref": "Child#CtTarget" } ] },
      "addComponents": { "Child": [ { "$type": "CtOther", "value": 1 } ] },
      "addChildren": [ { "name": "Extra" } ] })"},
    {"Scenes/S.json", R"({ "$scene": true, "objects": [
      { "name": "P", "components": [ { "$type": "CtHolder", "object": { "$ref": "I" } } ] },
      { "$instance": "Prefabs/V", "name": "I", "position": [1, 0, 0], "overrides": { "#CtHolder.object": { "$ref": "P" } } } ] })"},
    {"Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/S", "Scenes/S"] })"},
};

// Random damage to text: dropped, doubled or swapped characters, or JSON punctuation put in.
std::string DamageText(std::string text, std::mt19937& rng) {
  // Mostly JSON punctuation, digits and the characters of references and markers, so an insertion
  // is likely to change the structure or a number and not just the text of a name.
  static const std::string kInserts = "{}[]\",:#$./-0123456789aeZ \n";
  // One to three edits. Light damage leaves most of the file intact, so the loader gets past the
  // damaged spot more often.
  const int edits = 1 + static_cast<int>(rng() % 3);
  // Erasing can use up the text, and the remainder by text.size() below would then divide by zero.
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = rng() % text.size();
    switch (rng() % 4) {
      case 0:
        // Removes one to four characters. Near the end, erase stops at the last character, so a
        // longer count is harmless.
        text.erase(at, 1 + rng() % 4);
        break;
      case 1:
        text.insert(at, 1, kInserts[rng() % kInserts.size()]);
        break;
      case 2:
        // Repeats one to eight characters in place: "abc" at position 1 with two characters
        // becomes "abcbc". substr makes its own string, so inserting into the source is fine.
        text.insert(at, text.substr(at, 1 + rng() % 8));
        break;
      default:
        // Both positions can be the same, in which case this edit changes nothing.
        std::swap(text[at], text[rng() % text.size()]);
        break;
    }
  }
  return text;
}

// Random damage to structure: a value somewhere replaced with one of another kind.
nlohmann::json RandomValue(std::mt19937& rng) {
  // One value of nearly every JSON kind, with some that aim at particular checks: 2147483648 is
  // one past an int, "../x" leaves the root, and extending Prefabs/V can make that variant extend
  // itself. The pool is built once.
  static const std::vector<nlohmann::json> kValues = {
      nullptr,
      true,
      0,
      -1,
      2147483648LL,
      1e30,
      0.5,
      "",
      "#CtTarget",
      "..",
      "Prefabs/Base",
      "Data/A",
      nlohmann::json::array(),
      nlohmann::json::object(),
      nlohmann::json::parse(R"({ "$ref": "." })"),
      nlohmann::json::parse(R"({ "$ref": "#CtHolder" })"),
      nlohmann::json::parse(R"({ "$ref": "../x" })"),
      nlohmann::json::parse(R"({ "$ref": "Prefabs/V" })"),
      nlohmann::json::parse(R"({ "$ref": "Scenes/S" })"),
      nlohmann::json::parse(R"([ { "$ref": "Child" } ])"),
      nlohmann::json::parse(R"({ "$type": "CtTarget" })"),
      nlohmann::json::parse(R"({ "$extends": "Prefabs/V" })"),
      nlohmann::json::parse(R"([ 1, "a", null ])"),
      nlohmann::json::parse(R"({ "target": { "$ref": "." }, "method": "Hit" })"),
  };
  // Returned by value, so later damage to the tree cannot change the pool.
  return kValues[rng() % kValues.size()];
}

// Changes one random place in the tree, in place. The result is still a valid JSON value, so it
// gets past the parser and exercises the checks on content.
void DamageTree(nlohmann::json& value, std::mt19937& rng) {
  // A pointer, because it is moved from node to node, and assigning to a reference would overwrite
  // the value instead.
  nlohmann::json* node = &value;
  // Walk down a few steps, then replace, drop or add something there.
  for (int depth = 0; depth < 6; ++depth) {
    // An object or array is entered with a chance of two in three, otherwise the walk stops there.
    // Scalars and empty containers always end it, so the remainder by size() is never taken with
    // zero. With six steps at most, damage can land near the root or deep inside.
    if (node->is_object() && !node->empty() && rng() % 3 != 0) {
      auto it = node->begin();
      // Object iterators move one step at a time, so the random offset goes through std::advance.
      // The offset is below the size, so the result is not end().
      std::advance(it, static_cast<long>(rng() % node->size()));
      node = &it.value();
    } else if (node->is_array() && !node->empty() && rng() % 3 != 0) {
      node = &(*node)[rng() % node->size()];
    } else {
      break;
    }
  }
  static const std::vector<std::string> kKeys = {"$type",      "$extends", "$template", "name",
                                                 "components", "children", "overrides", "$instance",
                                                 "target",     "layer",    "active"};
  // Half of the time an object keeps its place and has one key changed. In the other half, and for
  // every other kind of value, the node is replaced as a whole, which can be the root itself.
  if (node->is_object() && rng() % 2 == 0) {
    // The default object type keeps its keys sorted and $ sorts before letters, so the first key
    // is the marker, such as $type or $extends, wherever the object has one. Erasing it leaves
    // content without a kind. An empty object has nothing to erase and gets a key instead; a key
    // already present is overwritten.
    if (!node->empty() && rng() % 2 == 0)
      node->erase(node->begin());
    else
      (*node)[kKeys[rng() % kKeys.size()]] = RandomValue(rng);
  } else {
    *node = RandomValue(rng);
  }
}

// Damages one file of a valid set in each run, loads everything, then uses what loaded. No
// particular fault is expected: the test is that nothing throws or crashes and that LoadAll agrees
// with the fault list.
TEST(ContentFaults, DamagedContentNeverCrashes) {
  // The fixed seed repeats the same damage each time. The standard defines the output of mt19937
  // exactly, and plain remainders are used instead of distributions, whose results may differ
  // between libraries. All runs draw from this one generator, so repeating a late run means going
  // through those before it.
  std::mt19937 rng(20240611u);
  TempContent content;
  // Shared by all the runs, so anything left behind by one would be carried into the next.
  World world;
  int faulty = 0;
  constexpr int kRuns = 300;
  std::vector<std::string> files;
  // A vector allows picking by index. The map is sorted by name, so a given number picks the same
  // file every time.
  for (const auto& [file, text] : kFuzzSeed) files.push_back(file);
  for (int run = 0; run < kRuns; ++run) {
    // Writes every file again, which undoes the damage of the run before. Each run therefore has
    // just one damaged file.
    content.Write(kFuzzSeed);
    const std::string& file = files[rng() % files.size()];
    const std::string& seed = kFuzzSeed.at(file);
    // Two kinds of damage for two stages: damaged text mostly tests the parser, while a damaged
    // tree always parses and reaches the code that reads types, references and overrides.
    if (rng() % 2 == 0) {
      content.Write(file, DamageText(seed, rng));
    } else {
      nlohmann::json tree = nlohmann::json::parse(seed);
      DamageTree(tree, rng);
      content.Write(file, tree.dump());
    }
    // New for each run, so nothing loaded from the earlier files is reused.
    AssetDatabase db(content.root());
    // Declared outside the macro because the result is needed after it. A run can stay clean,
    // since some damage changes only a name or nothing.
    bool clean = false;
    ASSERT_NO_THROW(clean = db.LoadAll()) << "run " << run;
    // Both ways of asking whether the content is good must give the same answer, whatever the
    // damage was.
    EXPECT_EQ(clean, db.Errors().empty());
    if (!clean) ++faulty;
    // Whatever loaded can be copied, called and built into a scene.
    for (const char* path : {"Prefabs/Base", "Prefabs/V"}) {
      // Either template may fail to load, and a loaded one may have lost its CtHolder, so both are
      // checked before use. Invoking runs whatever calls survived, including those with missing
      // targets.
      if (auto* root = db.Load<GameObject>(path)) {
        GameObject* copy = Instantiate(*root);
        if (auto* holder = copy->GetComponent<CtHolder>()) holder->onUse.Invoke();
        // The copy goes before the database does at the end of the run, and copies do not pile up
        // in the shared world.
        world.DestroyImmediate(copy);
      }
    }
    // In the undamaged set this list calls AddCount on the asset that owns it, so the asset is
    // both caller and target.
    if (auto* a = db.Load<CtAsset>("Data/A")) a->changed.Invoke();
    // Scene 0 exists only if the build list was installed and is not empty, so the count is
    // checked before the index is used.
    if (db.InstallScenes(world) && world.scenes().sceneCountInBuildSettings() > 0) world.scenes().LoadSceneImmediate(0);
  }
  // The damage has to bite for the run to mean anything.
  EXPECT_GT(faulty, kRuns / 2);
}

}  // namespace
