/*
 * Checks which sound plays, on which channel and when the switch keeps it silent. FeedbackScene
 * supplies a hub, the managers and a silent audio device that records each play, so tests call
 * SoundManager directly or raise hub events and then read the record. Two views are used:
 * PlayingClip for what a channel sounds now, and Plays or PlayedOn for what was started over time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/CountdownController.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// Both switches as a launch reads them: on when nothing is stored, on for 1, off for
// anything else.
TEST(FeedbackSwitches, AreOnAtFirstLaunchAndOffForAnyStoredValueButOne) {
    struct Case {
        std::optional<int> Stored;
        bool On;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}}) {
        SCOPED_TRACE(c.Stored ? std::to_string(*c.Stored) : std::string("nothing stored"));
        // Each case gets a new scene, so no stored value carries over. Storing has to come before
        // Start, because that is where the managers read their switches.
        FeedbackScene game;
        game.Store(Constants::SOUND_STATE, c.Stored);
        game.Store(Constants::VIBRATION_STATE, c.Stored);
        game.Start();
        EXPECT_EQ(game.Sound().IsSoundOn, c.On);
        EXPECT_EQ(game.Vibrations().IsVibrationOn, c.On);
    }
}

class SoundManagerTest : public ::testing::Test {
protected:
    // Nothing is stored before this start, so both switches begin on in each test that uses the
    // fixture.
    SoundManagerTest() { mGame.Start(); }

    FeedbackScene mGame;
};

TEST_F(SoundManagerTest, EverySoundPlaysItsOwnClipOnItsKindsChannel) {
    struct Case {
        std::function<void(SoundManager&)> Play;
        std::string Clip;
        std::function<int(FeedbackScene&)> Channel;
    };
    const auto click = [](FeedbackScene& g) { return g.ClickChannel(); };
    const auto state = [](FeedbackScene& g) { return g.GameStateChannel(); };
    const auto player = [](FeedbackScene& g) { return g.PlayerChannel(); };
    const std::vector<Case> cases = {
        {[](SoundManager& s) { s.PlayClickSound(ClickSounds::Click); }, "Click", click},
        {[](SoundManager& s) { s.PlayClickSound(ClickSounds::Purchase); }, "Purchase", click},
        {[](SoundManager& s) { s.PlayClickSound(ClickSounds::Upgrade); }, "Upgrade", click},
        {[](SoundManager& s) { s.PlayGameStateSound(GameStateSounds::Countdown); }, "Countdown", state},
        {[](SoundManager& s) { s.PlayGameStateSound(GameStateSounds::ReadyGo); }, "ReadyGo", state},
        {[](SoundManager& s) { s.PlayGameStateSound(GameStateSounds::LevelSuccess); }, "LevelSuccess", state},
        {[](SoundManager& s) { s.PlayGameStateSound(GameStateSounds::LevelFinish); }, "LevelFinish", state},
        {[](SoundManager& s) { s.PlayPlayerInteractionSound(PlayerInteractionSounds::Fail); }, "Fail", player},
        {[](SoundManager& s) { s.PlayPlayerInteractionSound(PlayerInteractionSounds::OnFire); }, "OnFire", player},
        {[](SoundManager& s) { s.PlayPlayerInteractionSound(PlayerInteractionSounds::LevelWin); }, "LevelWin", player},
    };
    // No frames run between the plays, so earlier one-second clips are still sounding and each new
    // one has to replace its predecessor on the channel. The last recorded play is compared too,
    // which shows that this call started the clip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Clip);
        c.Play(mGame.Sound());
        EXPECT_EQ(mGame.Audio.PlayingClip(c.Channel(mGame)), c.Clip);
        EXPECT_EQ(mGame.Audio.Plays().back().ClipName, c.Clip);
    }
}

TEST_F(SoundManagerTest, ASoundCutsOffItsOwnChannelOnly) {
    mGame.Sound().PlayGameStateSound(GameStateSounds::Countdown);
    mGame.Sound().PlayClickSound(ClickSounds::Click);
    // Three frames are 0.05 s, so both one-second clips are still running when the next click
    // sound starts.
    mGame.Frames(3);
    mGame.Sound().PlayClickSound(ClickSounds::Purchase);
    EXPECT_EQ(mGame.Audio.PlayingClip(mGame.ClickChannel()), "Purchase") << "the click was cut off";
    EXPECT_EQ(mGame.Audio.PlayingClip(mGame.GameStateChannel()), "Countdown") << "another channel plays on";
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndWhatPlaysFinishes) {
    mGame.Sound().PlayGameStateSound(GameStateSounds::ReadyGo);
    mGame.Sound().ToggleSound();
    mGame.Sound().PlayClickSound(ClickSounds::Click);
    mGame.Sound().PlayGameStateSound(GameStateSounds::Countdown);
    mGame.Sound().PlayPlayerInteractionSound(PlayerInteractionSounds::OnFire);
    // With the switch on, these two events would add LevelSuccess and Fail to the record, so they
    // must respect it just as direct calls do.
    mGame.Hub.LevelCompleted();
    mGame.Hub.LevelFailed();
    Names played;
    for (const auto& play : mGame.Audio.Plays()) played.push_back(play.ClipName);
    EXPECT_EQ(played, Names{"ReadyGo"});
    EXPECT_EQ(mGame.Audio.PlayingClip(mGame.GameStateChannel()), "ReadyGo") << "switching off cuts nothing";
}

TEST_F(SoundManagerTest, ToggleSoundSavesTheSwitchAtOnce) {
    mGame.Sound().ToggleSound();
    EXPECT_FALSE(mGame.Sound().IsSoundOn);
    // Saved looks only at committed settings, so a value that was set but not yet saved would come
    // back as nullopt and fail here.
    EXPECT_EQ(mGame.Saved(Constants::SOUND_STATE), 0);
    mGame.Sound().ToggleSound();
    EXPECT_TRUE(mGame.Sound().IsSoundOn);
    EXPECT_EQ(mGame.Saved(Constants::SOUND_STATE), 1);
}

TEST_F(SoundManagerTest, TheLevelsOutcomeHasItsSound) {
    // The two outcomes use different channels: success sounds on the game state channel, failure
    // on the player interaction channel.
    mGame.Hub.LevelCompleted();
    EXPECT_EQ(mGame.Audio.PlayingClip(mGame.GameStateChannel()), "LevelSuccess");
    mGame.Hub.LevelFailed();
    EXPECT_EQ(mGame.Audio.PlayingClip(mGame.PlayerChannel()), "Fail");
}

TEST_F(SoundManagerTest, TheCountdownBeepsForEachNumberAndChimesForTheFinishWord) {
    auto& countdownObject = mGame.Scene.CreateGameObject("Countdown");
    auto& countdown = countdownObject.AddComponent<CountdownController>();
    countdown.Initialize(mGame.Hub);
    mGame.Hub.StartGame();
    // Four steps of 45 frames, 0.75 s each, cover three numbers and the finish word. The five
    // spare frames bring the total to 185, so the countdown is surely over before the plays are
    // compared.
    mGame.Frames(4 * 45 + 5);
    ASSERT_FALSE(countdown.IsCountingDown());
    EXPECT_EQ(mGame.Audio.PlayedOn(mGame.GameStateChannel()),
        (Names{"Countdown", "Countdown", "Countdown", "ReadyGo"}));
}

} // namespace
} // namespace game::testing
