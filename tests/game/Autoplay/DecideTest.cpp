// The autoplay bot's choices, one observation at a time: gather while a location is not cleared,
// wait for the pickups still coming, then walk to the way out; in the hub deliver first, harvest
// the hub grove while it gives what the next site lacks, then walk to the location that earns the
// shortfall fastest once the gifts have landed, and wait when none is open; buy at a counter by
// walking into its door zone and pressing its button; on the island walk into the ring, fight the
// T-Rex, and leave through the gate once it has fallen; at a clear window buy the upgrade, then
// take the next forest or go home.
#include <gtest/gtest.h>

#include "game/Autoplay/AutoplayBot.h"

namespace {

using Autoplay::Decide;
using Autoplay::Decision;
using Autoplay::Observation;
using Common::ConstantsAndEnums::LevelName;
using Kind = Decision::Kind;

Observation In(LevelName level) {
  Observation seen;
  seen.playing = true;
  seen.level = level;
  return seen;
}

TEST(DecideTest, EachSituationGivesItsOneAction) {
  const glm::vec3 trail(-30.0f, 0.0f, 12.0f);
  const glm::vec3 exit(0.0f, 0.0f, 25.0f);
  struct Case {
    const char* what;
    Observation seen;
    Kind kind;
    glm::vec3 target;
  };
  Observation loading;
  Observation hubGifts = In(LevelName::Hub);
  hubGifts.pickupsInFlight = 2;
  hubGifts.nextPortal = trail;
  Observation hubReady = In(LevelName::Hub);
  hubReady.nextPortal = trail;
  Observation hubNothingOpen = In(LevelName::Hub);
  const glm::vec3 home(0.0f, 0.0f, 5.0f);
  Observation hubSitePayable = hubGifts;  // deliveries fly too: the bot stays at the site
  hubSitePayable.payableSite = home;
  // The hub grove while the next site lacks wood or rock (or nothing is known to be short); not
  // for bones, which it does not give.
  Observation hubGrove = hubReady;
  hubGrove.sourcesLeft = 4;
  hubGrove.shortfall = {0, 12, 0};
  Observation hubGroveNothingShort = hubReady;
  hubGroveNothingShort.sourcesLeft = 4;
  Observation hubGroveShortOfBones = hubGrove;
  hubGroveShortOfBones.shortfall = {0, 0, 5};
  const glm::vec3 mountains(-26.0f, 0.0f, 34.0f);
  const glm::vec3 forest(0.0f, 0.0f, 34.0f);
  Observation shortOfRock = In(LevelName::Hub);
  shortOfRock.nextPortal = forest;
  shortOfRock.mountainsPortal = mountains;
  shortOfRock.shortfall = {20, 60, 0};
  Observation shortOfWood = shortOfRock;
  shortOfWood.shortfall = {60, 20, 0};
  Observation rockButMountainsShut = shortOfRock;
  rockButMountainsShut.mountainsPortal.reset();
  Observation grove = In(LevelName::ForestTutorial);
  grove.hasWinConditions = true;
  grove.exitPortal = exit;
  grove.pickupsInFlight = 3;
  Observation groveClearedPickupsComing = grove;
  groveClearedPickupsComing.cleared = true;
  Observation groveDone = groveClearedPickupsComing;
  groveDone.pickupsInFlight = 0;
  Observation noConditions = In(LevelName::Mountains);
  noConditions.exitPortal = exit;
  Observation nowhereToGo = In(LevelName::TRexIsland);
  // The island: the ring gate at (0, 0, -7) opens northwards; the raft south of it.
  const glm::vec3 gate(0.0f, 0.0f, -7.0f);
  const glm::vec3 raft(-4.0f, 0.0f, -28.0f);
  Observation pier = In(LevelName::TRexIsland);
  pier.player = {0.0f, 0.0f, -26.0f};
  pier.exitPortal = raft;
  pier.ringGate = gate;
  pier.bossAlive = true;
  Observation inRing = pier;
  inRing.player = {3.0f, 0.0f, 6.0f};
  inRing.ringEntered = true;
  Observation bossDownLoot = inRing;
  bossDownLoot.bossAlive = false;
  bossDownLoot.pickupsInFlight = 4;
  Observation bossDown = bossDownLoot;
  bossDown.pickupsInFlight = 0;
  Observation outOfRing = bossDown;
  outOfRing.player = {0.0f, 0.0f, -13.0f};
  // The counters: walk into the door zone, press once the counter is open; sites come first, and
  // nothing is pressed while an advertisement covers the screen.
  const glm::vec3 door(0.0f, 1.5f, 3.5f);
  Observation toCounter = hubGrove;
  toCounter.purchase = Autoplay::Purchase{"HomeUpgrade", door, std::nullopt};
  Observation atCounter = toCounter;
  atCounter.purchase->button = glm::vec2(640.0f, 130.0f);
  Observation siteBeforeCounter = atCounter;
  siteBeforeCounter.payableSite = home;
  Observation adOver = atCounter;
  adOver.adShowing = true;

  const Case cases[] = {
      {"loading", loading, Kind::Wait, {}},
      {"hub, gifts flying", hubGifts, Kind::Wait, {}},
      {"hub, gifts landed", hubReady, Kind::WalkTo, trail},
      {"hub, nothing open", hubNothingOpen, Kind::Wait, {}},
      {"hub, a site it can pay", hubSitePayable, Kind::WalkTo, home},
      {"hub grove, rock short", hubGrove, Kind::Gather, {}},
      {"hub grove, nothing known short", hubGroveNothingShort, Kind::Gather, {}},
      {"hub grove, only bones short", hubGroveShortOfBones, Kind::WalkTo, trail},
      {"rock short, mountains open", shortOfRock, Kind::WalkTo, mountains},
      {"wood short, mountains open", shortOfWood, Kind::WalkTo, forest},
      {"rock short, mountains shut", rockButMountainsShut, Kind::WalkTo, forest},
      {"grove not cleared", grove, Kind::Gather, {}},
      {"grove cleared, pickups coming", groveClearedPickupsComing, Kind::Wait, {}},
      {"grove cleared", groveDone, Kind::WalkTo, exit},
      {"a location without win conditions", noConditions, Kind::WalkTo, exit},
      {"no way back", nowhereToGo, Kind::Wait, {}},
      {"island, T-Rex alive, on the pier", pier, Kind::WalkTo, {0.0f, 0.0f, -1.0f}},
      {"island, T-Rex alive, in the ring", inRing, Kind::Gather, {}},
      {"island, T-Rex down, loot flying", bossDownLoot, Kind::Wait, {}},
      {"island, T-Rex down, in the ring", bossDown, Kind::WalkTo, {0.0f, 0.0f, -13.0f}},
      {"island, T-Rex down, out of the ring", outOfRing, Kind::WalkTo, raft},
      {"an item to buy, counter closed", toCounter, Kind::WalkTo, door},
      {"an item to buy, counter open", atCounter, Kind::Press, {}},
      {"a site and an item", siteBeforeCounter, Kind::WalkTo, home},
      {"an advertisement showing", adOver, Kind::Wait, {}},
  };
  for (const Case& c : cases) {
    const Decision d = Decide(c.seen);
    EXPECT_EQ(d.kind, c.kind) << c.what << ": " << d.why;
    if (c.kind == Kind::WalkTo) EXPECT_EQ(d.target, c.target) << c.what;
    if (c.kind == Kind::Press) EXPECT_EQ(d.screen, *c.seen.purchase->button) << c.what;
  }
}

// A forest whose totem stands: the bot waits for the clear window rather than walking out, buys
// the upgrade when it is offered as worth it, then takes another run while the hub's next goal
// lacks what the forest pays, and goes home otherwise.
TEST(DecideTest, AtTheClearWindowTheUpgradeComesFirstThenTheNextForestOrHome) {
  const glm::vec2 upgrade(640.0f, 360.0f), next(555.0f, 120.0f), home(725.0f, 120.0f);
  Observation won = In(LevelName::Forest);
  won.hasWinConditions = true;
  won.cleared = true;
  won.exitPortal = glm::vec3(0.0f, 0.0f, -31.0f);
  won.clearWindow.expected = true;
  Observation open = won;
  open.clearWindow.open = true;
  open.clearWindow.next = next;
  open.clearWindow.home = home;
  Observation offered = open;
  offered.clearWindow.upgrade = upgrade;
  offered.clearWindow.upgradeItem = "ForestUpTutorial";
  offered.clearWindow.goalEarnedHere = true;
  Observation goalShort = open;
  goalShort.clearWindow.goalEarnedHere = true;
  Observation noNextYet = goalShort;
  noNextYet.clearWindow.next.reset();
  Observation noButtons = won;
  noButtons.clearWindow.open = true;
  Observation notWon = won;
  notWon.cleared = false;
  Observation noTotem = won;
  noTotem.clearWindow.expected = false;
  Observation adOverWindow = offered;
  adOverWindow.adShowing = true;

  struct Case {
    const char* what;
    Observation seen;
    Kind kind;
    glm::vec2 screen;
  };
  const Case cases[] = {
      {"won, the window still opening", won, Kind::Wait, {}},
      {"window open, upgrade offered", offered, Kind::Press, upgrade},
      {"window open, the goal lacks what the forest pays", goalShort, Kind::Press, next},
      {"window open, nothing the forest pays is lacking", open, Kind::Press, home},
      {"window open, next not pressable", noNextYet, Kind::Press, home},
      {"window open, no button takes a press", noButtons, Kind::Wait, {}},
      {"not won yet", notWon, Kind::Gather, {}},
      {"won, no totem: no window", noTotem, Kind::WalkTo, {}},
      {"an advertisement over the window", adOverWindow, Kind::Wait, {}},
  };
  for (const Case& c : cases) {
    const Decision d = Decide(c.seen);
    EXPECT_EQ(d.kind, c.kind) << c.what << ": " << d.why;
    if (c.kind == Kind::Press) EXPECT_EQ(d.screen, c.screen) << c.what << ": " << d.why;
    if (c.kind == Kind::WalkTo) EXPECT_EQ(d.target, *c.seen.exitPortal) << c.what;
  }
}

}  // namespace
