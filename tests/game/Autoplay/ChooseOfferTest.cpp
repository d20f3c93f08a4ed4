// The bot's shop rules over one hub visit's offers: the home's next level first, then the free
// tutorial offers, then the axe and health levels the kit for the home's level lacks (even when
// that spends the home's next price), then the raft passage (once the kit is bought; the home's
// levels past the raft wait for the island), and past the kit only what the stock holds beyond
// the home's next price, one such purchase a visit.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Autoplay/AutoplayBot.h"

namespace {

using Autoplay::ChooseOffer;
using Autoplay::Kit;
using Autoplay::Offer;

Offer Paid(std::string item, bool affordable, bool leavesTheHomePrice = false) {
  Offer o;
  o.item = std::move(item);
  o.affordable = affordable;
  o.leavesTheHomePrice = leavesTheHomePrice;
  return o;
}

Offer Free(std::string item) {
  Offer o;
  o.item = std::move(item);
  o.free = o.affordable = o.leavesTheHomePrice = true;
  o.crossing = o.item.starts_with("RaftPassage");
  return o;
}

TEST(ChooseOfferTest, EachSituationBuysItsOneItemOrNothing) {
  const Offer home = Paid("HomeUpgrade", true), homeShort = Paid("HomeUpgrade", false);
  const Offer axe = Paid("DamageUp", true), axeSpare = Paid("DamageUp", true, true), axeShort = Paid("DamageUp", false);
  const Offer health = Paid("HealthUp", true), healthSpare = Paid("HealthUp", true, true),
              healthShort = Paid("HealthUp", false);
  Offer healthByAd = Paid("HealthUp", false);
  healthByAd.viaAd = true;
  const Offer speedSpare = Paid("SpeedUp", true, true);
  Offer crossingShort = Paid("RaftPassage", false);
  crossingShort.crossing = true;
  struct Case {
    const char* what;
    std::vector<Offer> offers;
    int homeLevel;
    Kit held;
    bool surplusBought;
    std::optional<std::string> buys;
    bool surplus = false;
    bool islandAhead = true;  // the T-Rex has not fallen yet
  };
  const Case cases[] = {
      {"the home's next level comes before the axe the kit lacks", {axe, home}, 1, {0, 0}, false, "HomeUpgrade"},
      {"the axe the kit lacks is bought even from the home's next price",
       {axe, homeShort},
       1,
       {0, 0},
       false,
       "DamageUp"},
      {"a kit that is complete keeps the home's next price", {axe, health, homeShort}, 1, {1, 0}, false, {}},
      {"past the kit, what the stock holds beyond the home's price buys the axe",
       {healthSpare, axeSpare, homeShort},
       4,
       {4, 3},
       false,
       "DamageUp",
       true},
      {"one surplus purchase a visit", {axeSpare, homeShort}, 4, {4, 3}, true, {}},
      {"a free tutorial offer before the kit", {axe, Free("HealthUpTutorial")}, 2, {1, 0}, false, "HealthUpTutorial"},
      {"the kit before the free crossing", {Free("RaftPassageTutorial"), health}, 5, {4, 2}, false, "HealthUp"},
      {"the crossing waits for the health level the kit lacks",
       {Free("RaftPassageTutorial"), healthShort},
       5,
       {4, 2},
       false,
       {}},
      {"the crossing does not wait for what no counter sells",
       {Free("RaftPassageTutorial")},
       5,
       {4, 2},
       false,
       "RaftPassageTutorial"},
      {"the free crossing once the kit is complete",
       {Free("RaftPassageTutorial"), health},
       5,
       {4, 3},
       false,
       "RaftPassageTutorial"},
      {"the home's level past the raft waits for the island",
       {home, Free("RaftPassageTutorial")},
       5,
       {4, 3},
       false,
       "RaftPassageTutorial"},
      {"the island behind, the home's next level comes first again",
       {axeSpare, home},
       5,
       {4, 3},
       false,
       "HomeUpgrade",
       false,
       false},
      {"the axe before health when both are lacking", {health, axe}, 2, {1, 1}, false, "DamageUp"},
      {"health the kit lacks, for a rewarded view", {axeShort, healthByAd, homeShort}, 2, {3, 1}, false, "HealthUp"},
      {"the kit of the top home level is that of level 4", {health, homeShort}, 6, {4, 2}, false, "HealthUp"},
      {"nothing affordable, nothing bought", {axeShort, crossingShort, homeShort}, 5, {3, 2}, false, {}},
      {"an upgrade outside the kit's tracks is not bought", {speedSpare}, 3, {4, 2}, false, {}},
  };
  for (const Case& c : cases) {
    const auto choice = ChooseOffer(c.offers, c.homeLevel, c.held, c.islandAhead, c.surplusBought);
    ASSERT_EQ(choice.has_value(), c.buys.has_value()) << c.what;
    if (!choice) continue;
    EXPECT_EQ(c.offers.at(choice->offer).item, *c.buys) << c.what;
    EXPECT_EQ(choice->surplus, c.surplus) << c.what;
  }
}

}  // namespace
