#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "game/feedback/SoundManager.h"
#include "game/runner/RightHand.h"
#include "tests/game/feedback/FeedbackScene.h"
#include "tests/game/runner/RunnerScene.h"

namespace game::testing {
namespace {

// The runner with a sound manager on the hub: every ticket released from the hand
// whooshes on the player's channel, and only the release does.
TEST(ThrowSound, EveryReleasedTicketWhooshes) {
    RunnerScene game;
    engine::SilentAudio audio;
    engine::AudioServices::InstallAudio(&audio);
    auto& sound = game.Scene.CreateGameObject("SoundManager", &game.Hub.GetTransform()).AddComponent<SoundManager>();
    auto& channel = game.Scene.CreateGameObject("Player", &sound.GetTransform()).AddComponent<engine::AudioSource>();
    sound.PlayerInteractionAudioSource = &channel;
    for (const char* name : {"Fail", "OnFire", "LevelWin"})
        sound.PlayerInteractionAudioClips.push_back(FeedbackScene::Clip(name));
    game.Hub.SoundManager = &sound;
    game.Start();

    RightHand& hand = *game.CurrentPlayer()->RightHand;
    hand.SpawnTicket();
    EXPECT_TRUE(audio.Plays().empty()) << "a ticket in the hand is silent";
    hand.Fire();
    hand.SpawnTicket();
    hand.Fire();
    EXPECT_EQ(audio.PlayedOn(channel.Channel()), (std::vector<std::string>{"OnFire", "OnFire"}));
    engine::AudioServices::InstallAudio(nullptr);
}

} // namespace
} // namespace game::testing
