#pragma once
// A fixture for tests that play the shipped content: a save in a directory of the test's own
// (removed afterwards), the session options over the content folder, and the player's moves a
// test makes by hand. Header-only, since only the game's tests use it.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/Core/Find.h"
#include "engine/Physics/CharacterController.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace TestSupport {

class ShippedGameTest : public ::testing::Test {
protected:
  explicit ShippedGameTest(const std::string& prefix)
      : dir(std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ShippedGameTest() override { std::filesystem::remove_all(dir); }

  [[nodiscard]] Infrastructure::SessionOptions Options(const std::string& saveName = "save") const {
    Infrastructure::SessionOptions options;
    options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
    options.savePath = dir / (saveName + ".sqlite3");
    return options;
  }

  // The loop runs in `level` and its player stands.
  [[nodiscard]] static bool InLoop(Infrastructure::GameSession& session, Common::ConstantsAndEnums::LevelName level) {
    auto* current = Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
    return session.CurrentStateName() == "GameLoopState" && current && current->levelName == level &&
           Engine::FindObjectOfType<Gameplay::Player::Player>();
  }

  // Moves the player as a teleport would: the controller is off while the transform jumps.
  static void PlacePlayer(glm::vec3 where) {
    auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
    auto* controller = player->GetComponent<Engine::CharacterController>();
    controller->SetEnabled(false);
    player->transform()->SetPosition(where);
    controller->SetEnabled(true);
  }

  std::filesystem::path dir;
};

}  // namespace TestSupport
