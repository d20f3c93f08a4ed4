// The legacy clip player as hit reactions use it: play, play on, stop and rewind, restart.
#include <gtest/gtest.h>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

namespace {
using namespace Engine;

// An eighth of a second is exact in binary, so the summed times carry no rounding error.
constexpr float kStep = 0.125f;

class LegacyAnimation : public ::testing::Test {
protected:
  LegacyAnimation() {
    GameObject* go = GameObject::Create("Flash");
    go->SetActive(false);  // set up before it wakes, as content would be
    animation = go->AddComponent<Animation>();
    animation->playAutomatically = false;
    // Flash lasts 0.5 s and plays once at normal speed; Pulse is a 1 s loop at double speed, so
    // one step moves it by 0.25.
    animation->clips = {{"Flash", 0.5f, false, 1.0f}, {"Pulse", 1.0f, true, 2.0f}};
    go->SetActive(true);
  }

  // As a member it exists before the constructor's body creates the object.
  World world;
  Animation* animation = nullptr;
};

TEST_F(LegacyAnimation, AClipPlaysToItsEndThenStopsAndRewinds) {
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_TRUE(animation->Play());  // the first clip is the default
  EXPECT_TRUE(animation->IsPlaying("Flash"));
  world.StepFrames(3, kStep);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.375f);
  // The fourth step reaches 4 * 0.125 = 0.5, the clip's full length, which stops it and sets its
  // time back to 0.
  world.StepFrames(1, kStep);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.0f);
}

TEST_F(LegacyAnimation, PlayLeavesAPlayingClipAloneAndStopThenPlayRestartsIt) {
  animation->Play("Flash");
  world.StepFrames(2, kStep);
  animation->Play("Flash");  // a second hit without restarting
  world.StepFrames(1, kStep);
  // Two steps before the second Play and one after it give 0.375; a restart would have left 0.125.
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.375f);

  animation->Stop();  // the hit reaction's restart
  animation->Play("Flash");
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.0f);
  // Without the restart these steps would have run to 0.75, past the clip's end at 0.5.
  world.StepFrames(3, kStep);
  EXPECT_TRUE(animation->IsPlaying("Flash")) << "restarted: a full clip still to play";
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.375f);
}

TEST_F(LegacyAnimation, PlayingOneClipStopsTheOthersAndLoopsWrap) {
  animation->Play("Flash");
  world.StepFrames(1, kStep);
  EXPECT_TRUE(animation->Play("Pulse"));
  EXPECT_FALSE(animation->IsPlaying("Flash"));
  EXPECT_FLOAT_EQ(animation->GetTime("Flash"), 0.0f);
  world.StepFrames(5, kStep);  // 1.25 s of a 1 s loop at speed 2
  EXPECT_TRUE(animation->IsPlaying("Pulse"));
  EXPECT_FLOAT_EQ(animation->GetTime("Pulse"), 0.25f);
  // Rewind resets the time only; the clip goes on playing.
  animation->Rewind("Pulse");
  EXPECT_TRUE(animation->IsPlaying("Pulse"));
  EXPECT_FLOAT_EQ(animation->GetTime("Pulse"), 0.0f);
  // An unknown name is reported by the return value and leaves the playing clip alone.
  EXPECT_FALSE(animation->Play("Missing"));
  EXPECT_TRUE(animation->IsPlaying("Pulse"));
  animation->Stop("Pulse");
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimation, StandsStillWhileDisabledAndPlaysAutomaticallyWhenEnabled) {
  animation->Play("Pulse");
  world.StepFrames(1, kStep);
  animation->SetEnabled(false);
  // The four steps while disabled add nothing, and enabling resumes from 0.25 rather than from the
  // start.
  world.StepFrames(4, kStep);
  EXPECT_FLOAT_EQ(animation->GetTime("Pulse"), 0.25f);
  animation->SetEnabled(true);
  world.StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(animation->GetTime("Pulse"), 0.5f);

  animation->Stop();
  animation->playAutomatically = true;
  // Names the default clip; otherwise it would be Flash, the first in the list.
  animation->clip = "Pulse";
  animation->SetEnabled(false);
  animation->SetEnabled(true);
  EXPECT_TRUE(animation->IsPlaying("Pulse")) << "the default clip starts on enable";
}

}  // namespace
