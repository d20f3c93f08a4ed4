// The session's state hash: what it sees and what it ignores.
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/PrefsStore.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {
using namespace Infrastructure;

// Works in rounds: change one thing, expect another hash, put it back, expect the base again. No
// frame is stepped after the base is taken, since the running game could change the state by
// itself.
TEST(StateHash, SeesPosesActivityResourcesAndRecordsButNotFloatNoise) {
  SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  GameSession session(options);
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600));
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  ASSERT_NE(player, nullptr);
  Engine::Transform* transform = player->transform();
  // Exact multiples of the quantum, so the noise below cannot cross a rounding boundary.
  transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
  const std::uint64_t base = session.StateHash();
  // Asking twice shows that computing the hash does not disturb what it measures.
  EXPECT_EQ(session.StateHash(), base);
  const std::string summary = session.Summary();
  // Sixteen hex digits with leading zeros: a hash of 0xab would read 00000000000000ab.
  EXPECT_NE(summary.find(fmt::format(" hash={:016x}", base)), std::string::npos) << summary;

  // Floats near 1 lie about 1.2e-7 apart, so 2e-6 really changes the stored value, by some 17
  // steps.
  transform->SetLocalPosition({1.0f + 2e-6f, 2.0f - 2e-6f, 3.0f});
  EXPECT_EQ(session.StateHash(), base) << "float noise below the quantum";
  transform->SetLocalPosition({1.001f, 2.0f, 3.0f});
  EXPECT_NE(session.StateHash(), base) << "a millimetre move";
  transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(session.StateHash(), base);

  const glm::quat turn = transform->localRotation();
  // A quaternion and its negation turn a vector the same way, so the hash must not depend on the
  // sign.
  transform->SetLocalRotation(-turn);  // the same rotation
  EXPECT_EQ(session.StateHash(), base);
  transform->SetLocalRotation(turn * glm::angleAxis(0.01f, glm::vec3(0, 1, 0)));
  EXPECT_NE(session.StateHash(), base) << "a turn";
  transform->SetLocalRotation(turn);
  transform->SetLocalScale(transform->localScale() * 1.01f);
  EXPECT_NE(session.StateHash(), base) << "a scale";
  // Multiplying and dividing by 1.01 need not restore the exact bits; it is enough that the rest
  // is below the quantum.
  transform->SetLocalScale(transform->localScale() / 1.01f);
  EXPECT_EQ(session.StateHash(), base);

  player->gameObject()->SetActive(false);
  EXPECT_NE(session.StateHash(), base) << "an object switched off";
  player->gameObject()->SetActive(true);
  EXPECT_EQ(session.StateHash(), base);

  session.store().SetInt("StateHashProbe", 1);
  const std::uint64_t withRecord = session.StateHash();
  EXPECT_NE(withRecord, base) << "a new record";
  // Compared with withRecord and not with base, from which the mere presence of the key would
  // already differ.
  session.store().SetFloat("StateHashProbe", 1.0f);
  EXPECT_NE(session.StateHash(), withRecord) << "the same number stored as another kind";
  session.store().DeleteKey("StateHashProbe");
  EXPECT_EQ(session.StateHash(), base);

  // Comes last because it is not undone: from here on the base hash no longer applies.
  Gameplay::Gathering::ResourcesManager::AddResources(Common::ConstantsAndEnums::PickupType::Gem, 1);
  EXPECT_NE(session.StateHash(), base) << "a resource";
}

}  // namespace
