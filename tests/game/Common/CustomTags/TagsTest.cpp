/*
 * Covers tags stored as pairs of numbers and the table that gives those numbers their names. The
 * table hands numbers out from counters, and tag lists keep only the numbers, so a number must
 * keep its meaning when other tags are deleted. Lists are compared as sets, by containment, and
 * their text is resolved through a given table or the current one. A separate component matches
 * plain engine tag strings instead. The content tests load both kinds from JSON and check the
 * numeric text used when there is no table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Common/CustomTags/TagContainer.h"
#include "game/Common/CustomTags/TagList.h"
#include "game/Common/CustomTags/TagsContainer.h"
#include "game/Common/CustomTags/TagsManager.h"
#include "tests/support/TempContent.h"

namespace {

using Common::CustomTags::MainTag;
using Common::CustomTags::TagContainer;
using Common::CustomTags::TagList;
using Common::CustomTags::TagsContainer;
using Common::CustomTags::TagsManager;
using T = TagList::Tag;

// Biome (0): Forest (0), Desert (1); Tier (1): Low (0), High (2) — sub-tag 1 of Tier was deleted.
class TagTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainTag& biome = manager.Add();
    biome.name = "Biome";
    biome.Add().name = "Forest";
    biome.Add().name = "Desert";
    MainTag& tier = manager.Add();
    tier.name = "Tier";
    tier.Add().name = "Low";
    tier.Add().name = "Medium";
    tier.Add().name = "High";
    // Removes Medium by position, leaving Low with number 0 and High with number 2 at position 1.
    // From here on number and position differ, which the lookup tests depend on.
    tier.types.erase(tier.types.begin() + 1);
  }
  TagsManager manager;
};

TEST_F(TagTableTest, NumbersAreHandedOutInOrderAndNeverReused) {
  // The counter holds the last number handed out, not the number of tags: two main tags took 0 and
  // 1, so it stands at 1.
  EXPECT_EQ(manager.mainIndex, 1);
  EXPECT_EQ(manager[0].name, "Biome");
  EXPECT_EQ(manager[1].subIndex, 2);
  MainTag& tier = manager[1];
  const int next = tier.Add().value;
  EXPECT_EQ(next, 3) << "the deleted number 1 stays retired";
  manager.tags.erase(manager.tags.begin());
  // Only one main tag is left after the erase, yet the new one gets 2. Numbering by list size
  // would give 1 again and clash with Tier.
  EXPECT_EQ(manager.Add().value, 2);
  // Each call uses up a number even if no tag is created with it, so two calls in a row give 3 and
  // then 4.
  EXPECT_EQ(manager.GetNextIndex(), 3);
  EXPECT_EQ(manager.GetNextIndex(), 4);
}

TEST_F(TagTableTest, TagsAreFoundByNumberNotPosition) {
  // High sits at position 1 but answers to 2, the number it was created with.
  EXPECT_EQ(manager[1][2].name, "High");
  EXPECT_EQ(manager[1][2].Name(), "High");
  EXPECT_EQ(manager[1][2].Value(), 2);
  // A retired number throws instead of quietly resolving to the neighbour that moved into its
  // place.
  EXPECT_THROW((void)manager[1][1], std::out_of_range);
  EXPECT_THROW((void)manager[2], std::out_of_range);
  EXPECT_THROW((void)manager[-1], std::out_of_range);
}

TEST_F(TagTableTest, NamesJoinMainAndSubTag) {
  EXPECT_EQ(manager.GetName(0, 1), "Biome.Desert");
  EXPECT_EQ(manager.GetName(1, 2), "Tier.High");
  EXPECT_THROW((void)manager.GetName(1, 1), std::out_of_range);
  EXPECT_THROW((void)manager.GetName(2, 0), std::out_of_range);
  EXPECT_THROW((void)manager.GetName(-1, 0), std::out_of_range);

  // The main tag is taken by its place in the table, the sub-tag by its number.
  manager[0].value = 7;
  // Biome now carries number 7, so a search for number 0 would not find it; its position is still
  // 0 and the name resolves.
  EXPECT_EQ(manager.GetName(0, 0), "Biome.Forest");
}

TEST_F(TagTableTest, TextFormsOfTagsAndLists) {
  EXPECT_EQ((T{0, 1}.ToString(manager)), "Biome.Desert");
  const TagList list{{{1, 0}, {0, 0}, {1, 2}}};
  // The text keeps the order of the list even though comparison ignores it. The separator stands
  // only between tags, so one tag has none and an empty list gives empty text.
  EXPECT_EQ(list.ToString(manager), "Tier.Low && Biome.Forest && Tier.High");
  EXPECT_EQ((TagList{{{0, 1}}}.ToString(manager)), "Biome.Desert");
  EXPECT_EQ(TagList{}.ToString(manager), "");
  EXPECT_THROW((void)(TagList{{{1, 1}}}.ToString(manager)), std::out_of_range);
}

TEST_F(TagTableTest, DropDownsListTagsWithOrWithoutNumbers) {
  // Joins label and number into one string, so a right label paired with a wrong number fails the
  // comparison.
  auto labels = [](const std::vector<Common::CustomTags::TagChoice>& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) out.push_back(c.label + "=" + std::to_string(c.value));
    return out;
  };
  EXPECT_EQ(labels(manager.MainTagChoices()), (std::vector<std::string>{"Biome=0", "Tier=1"}));
  // The setting is passed in for sub-tags, while the main tag list follows the manager's own.
  EXPECT_EQ(labels(manager[1].SubTagChoices(manager.ShowValues())), (std::vector<std::string>{"Low=0", "High=2"}));
  manager.showValues = true;
  EXPECT_EQ(labels(manager.MainTagChoices()), (std::vector<std::string>{"Biome (0)=0", "Tier (1)=1"}));
  EXPECT_EQ(labels(manager[1].SubTagChoices(manager.ShowValues())),
            (std::vector<std::string>{"Low (0)=0", "High (2)=2"}));
}

TEST(TagsManagerTest, ConvertToBit) {
  struct Case {
    int value;
    int bit;
  };
  // The shift count is the low five bits of the value, so it wraps every 32: 33 becomes 1 and
  // gives 2, -1 becomes 31 and gives the sign bit, -32 becomes 0 and gives 1. A plain C++ shift by
  // such counts would be undefined.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{5, 32}, Case{30, 1 << 30}, Case{31, INT_MIN}, Case{32, 1},
                       Case{33, 2}, Case{64, 1}, Case{-1, INT_MIN}, Case{-31, 2}, Case{-32, 1}, Case{INT_MIN, 1}}) {
    EXPECT_EQ(TagsManager::ConvertToBit(c.value), c.bit) << "value " << c.value;
  }
}

// ---------------------------------------------------------------- matching

const T A1{0, 1};
const T B2{1, 2};
// Has the type of the tag above and differs only in subtype, which exposes a match made on type
// alone.
const T B1{1, 1};
const T C0{2, 0};

TEST(TagListTest, TagEqualityNeedsTypeAndSubtype) {
  EXPECT_EQ(A1, (T{0, 1}));
  EXPECT_TRUE(A1.Equals(T{0, 1}));
  EXPECT_NE(A1, (T{0, 2}));
  EXPECT_NE(A1, (T{1, 1}));
  EXPECT_NE(B2, B1);
  EXPECT_FALSE(A1.Equals(B1));
}

TEST(TagListTest, ContainsEveryTagOfTheOther) {
  struct Case {
    const char* name;
    TagList list;
    TagList other;
    bool contains;
  };
  // Order and repeats do not count, only whether each tag of the other list is present. An empty
  // other list asks for nothing and is therefore contained in any list, including an empty one.
  const std::vector<Case> cases = {
      {"superset contains subset", {{A1, B2}}, {{B2}}, true},
      {"subset does not contain superset", {{B2}}, {{A1, B2}}, false},
      {"same tags in another order", {{A1, B2, C0}}, {{C0, A1, B2}}, true},
      {"empty other is contained", {{A1}}, {}, true},
      {"empty contains empty", {}, {}, true},
      {"empty contains nothing else", {}, {{A1}}, false},
      {"same type other subtype", {{B2}}, {{B1}}, false},
      {"repeats in the other", {{A1}}, {{A1, A1}}, true},
      {"one missing of several", {{A1, B2}}, {{A1, C0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list.Contains(c.other), c.contains);
  }
}

TEST(TagListTest, ContainsASingleTag) {
  const TagList list{{A1, B2}};
  EXPECT_TRUE(list.Contains(A1));
  EXPECT_TRUE(list.Contains(B2));
  EXPECT_FALSE(list.Contains(B1));
  EXPECT_FALSE(TagList{}.Contains(A1));
}

TEST(TagListTest, ListsAreEqualWhenEachContainsTheOther) {
  EXPECT_EQ((TagList{{A1, B2}}), (TagList{{B2, A1}}));
  EXPECT_TRUE((TagList{{A1, B2}}).Equals(TagList{{B2, A1}}));
  // Equality is containment both ways and does not compare sizes, so a repeated tag makes no
  // difference.
  EXPECT_EQ((TagList{{A1, A1}}), (TagList{{A1}}));
  EXPECT_EQ(TagList{}, TagList{});
  // Checked in both directions because the larger list does contain the smaller one; a one-way
  // test would call them equal.
  EXPECT_NE((TagList{{A1, B2}}), (TagList{{B2}}));
  EXPECT_NE((TagList{{B2}}), (TagList{{A1, B2}}));
  EXPECT_NE((TagList{{A1}}), TagList{});
}

TEST(TagsContainerTest, MatchesTheOtherObjectsEngineTag) {
  Engine::World world;
  auto* holder = Engine::GameObject::Create("Holder");
  auto* container = holder->AddComponent<TagsContainer>();
  container->tags = {"Player", "Friend/T-Rex"};
  auto* other = Engine::GameObject::Create("Other");

  struct Case {
    const char* tag;
    bool matches;
  };
  // The whole string has to match, with its case: "player" fails against "Player", and "Friend"
  // fails although it begins "Friend/T-Rex".
  for (const Case c : {Case{"Player", true}, Case{"Friend/T-Rex", true}, Case{"Untagged", false}, Case{"player", false},
                       Case{"Friend", false}}) {
    other->SetTag(c.tag);
    EXPECT_EQ(container->OtherHasTag(*other), c.matches) << c.tag;
    // Passing a component, here the transform, gives the same answer as passing its object.
    EXPECT_EQ(container->OtherHasTag(*other->transform()), c.matches) << c.tag << " through a component";
  }
  container->tags.clear();
  other->SetTag("Player");
  // An empty container matches nothing, the opposite of an empty tag list, which is contained in
  // every other list.
  EXPECT_FALSE(container->OtherHasTag(*other));
}

// ---------------------------------------------------------------- content

TEST(TagsContentTest, TableAndTaggedObjectsLoadFromContent) {
  TestSupport::TempContent content;
  content.Write("GlobalConfigs/TagsManager.json", R"({
  "$type": "TagsManager", "showValues": true, "mainIndex": 1,
  "tags": [
    { "name": "Biome", "value": 0, "subIndex": 1,
      "types": [ { "name": "Forest", "value": 0 }, { "name": "Desert", "value": 1 } ] },
    { "name": "Tier", "value": 1, "subIndex": 0, "types": [ { "name": "Low", "value": 0 } ] }
  ]
})");
  // The prefab carries both components: TagContainer stores number pairs that need the table for
  // their names, TagsContainer stores engine tag strings directly.
  content.Write("Prefabs/Camp.json", R"({
  "$template": true, "name": "Camp",
  "components": [
    { "$type": "TagContainer", "values": { "tags": [ { "type": 0, "subtype": 1 }, { "type": 1, "subtype": 0 } ] } },
    { "$type": "TagsContainer", "tags": [ "Player" ] }
  ]
})");
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();

  TagsManager* manager = TagsManager::Instance();
  ASSERT_NE(manager, nullptr) << TestSupport::Faults(db);
  EXPECT_TRUE(manager->ShowValues());
  EXPECT_EQ(manager->mainIndex, 1);
  EXPECT_EQ(manager->GetName(0, 1), "Biome.Desert");
  EXPECT_EQ((*manager)[1].subIndex, 0);
  // The counters are saved with the table, so numbering continues after loading: Tier's subIndex
  // is 0 and the next sub-tag gets 1.
  EXPECT_EQ((*manager)[1].Add().value, 1);

  auto* camp = db.Load<Engine::GameObject>("Prefabs/Camp");
  ASSERT_NE(camp, nullptr) << TestSupport::Faults(db);
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  const auto* tagged = camp->GetComponent<TagContainer>();
  ASSERT_NE(tagged, nullptr);
  // The expected list is in the reverse of the stored order and still compares equal, while the
  // text below follows the stored order.
  EXPECT_EQ(tagged->Values(), (TagList{{T{1, 0}, T{0, 1}}}));
  EXPECT_EQ(tagged->Values().ToString(), "Biome.Desert && Tier.Low") << "text through the current table";
  ASSERT_NE(camp->GetComponent<TagsContainer>(), nullptr);
  EXPECT_EQ(camp->GetComponent<TagsContainer>()->tags, (std::vector<std::string>{"Player"}));
}

TEST(TagsContentTest, WithoutATableTextFallsBackToNumbers) {
  TestSupport::TempContent content;
  // Gives the database some content but no tag table, so the manager lookup returns null.
  content.Write("Data/Empty.json", R"({ "$type": "DataAsset" })");
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  EXPECT_EQ(TagsManager::Instance(), nullptr);
  // Each tag is written as type, dot, subtype, so a list can still be printed, where a table
  // without the tag would throw.
  EXPECT_EQ((TagList{{T{3, 4}, T{0, 1}}}.ToString()), "3.4 && 0.1");
}

}  // namespace
