// Files parsed ahead on worker threads load exactly as files parsed one by one on first use:
// the same objects, the same faults in the same order, a broken file named with its position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "tests/engine/Content/ContentTestSupport.h"

namespace {
using namespace Engine;
using namespace ContentTest;

constexpr int kFiles = 90;

std::string AssetName(int i) {
  return "Data/A" + std::to_string(i);
}

// Each asset refers to one far ahead in the walk's order, so the main thread keeps asking for
// files the workers have not reached, or are on; some files are broken in different ways.
void WriteChain(const TempContent& content) {
  for (int i = 0; i < kFiles; ++i) {
    const std::string other = AssetName((i * 37 + 11) % kFiles);
    std::string text = "{\n  \"$type\": \"CtAsset\",\n  // a comment\n  \"count\": " + std::to_string(i) +
                       ",\n  \"other\": { \"$ref\": \"" + other + "\" }\n}";
    if (i % 15 == 4) text = "{\n  \"$type\": \"CtAsset\",\n\n  \"count\": " + std::to_string(i) + ",,\n}";
    if (i % 15 == 9) text = "[" + std::to_string(i) + "]";
    if (i % 15 == 13) text = R"({ "$type": "CtAsset", "cuont": 1 })";
    content.Write(AssetName(i) + ".json", text);
  }
}

struct Loaded {
  std::string faults;
  std::vector<std::string> assets;  // count and the other's count, per file in order
};

Loaded LoadChain(const TempContent& content, unsigned threads, bool loadOneFirst) {
  AssetDatabase db(content.root());
  db.SetParseThreads(threads);
  // A file loaded before the walk is not parsed again.
  if (loadOneFirst) EXPECT_NE(db.Load<CtAsset>("Data/A20"), nullptr);
  EXPECT_FALSE(db.LoadAll());
  Loaded out{Dump(db.Errors()), {}};
  for (int i = 0; i < kFiles; ++i) {
    auto* asset = db.Load<CtAsset>(AssetName(i));
    out.assets.push_back(!asset         ? "null"
                         : asset->other ? std::to_string(asset->count) + "->" + std::to_string(asset->other->count)
                                        : std::to_string(asset->count) + "->none");
  }
  return out;
}

TEST(ParseAhead, LoadsAndFaultsAreThoseOfLoadingOneByOne) {
  TempContent content;
  WriteChain(content);
  const Loaded oneByOne = LoadChain(content, 0, false);
  // The chain itself: a broken file loads as null, a reference to one is null.
  EXPECT_EQ(oneByOne.assets[0], "0->11");
  EXPECT_EQ(oneByOne.assets[4], "null");
  EXPECT_EQ(oneByOne.assets[1], "1->48");
  for (unsigned threads : {1u, 2u, 4u})
    for (bool loadOneFirst : {false, true}) {
      SCOPED_TRACE("threads " + std::to_string(threads) + (loadOneFirst ? ", one file loaded first" : ""));
      const Loaded ahead = LoadChain(content, threads, loadOneFirst);
      if (!loadOneFirst) EXPECT_EQ(ahead.faults, oneByOne.faults);
      EXPECT_EQ(ahead.assets, oneByOne.assets);
      // The broken file is named with the parser's position.
      EXPECT_NE(ahead.faults.find("Data/A4.json: invalid JSON: parse error at line 4, column"), std::string::npos)
          << ahead.faults;
      EXPECT_NE(ahead.faults.find("Data/A9.json: expected a JSON object at the top, got an array"), std::string::npos)
          << ahead.faults;
    }
}

TEST(ParseAhead, ADatabaseLeftBeforeTheWorkersFinishEndsCleanly) {
  TempContent content;
  WriteChain(content);
  for (int run = 0; run < 5; ++run) {
    AssetDatabase db(content.root());
    db.SetParseThreads(3);
    EXPECT_EQ(db.AssetPaths().size(), static_cast<std::size_t>(kFiles));
    auto* asset = db.Load<CtAsset>("Data/A0");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->count, 0);
  }
}

}  // namespace
