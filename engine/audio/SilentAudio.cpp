/*
 * Imitates a sound device by arithmetic on game time instead of making sound. Play stores the clip
 * and its start time for the channel and logs the play in a fixed ring. Whether a channel sounds
 * is worked out on request by Sounding, so no update call is needed and a finished clip stays
 * stored until it is replaced, stopped or cleared.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Channels a game sounds on at once, with room to spare: the first sound of each does not
// grow the list.
constexpr std::size_t ChannelsAhead = 32;
} // namespace

SilentAudio::SilentAudio() { mChannels.reserve(ChannelsAhead); }

void SilentAudio::Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) {
    if (channel < 0 || !clip) return;
    if (!clip->IsValid()) {
        // Reports are keyed by name, so two unplayable clips with the same name share one error
        // line.
        if (mReported.insert(clip->Name).second)
            Log::Error("Audio: clip \"" + clip->Name + "\" is not playable (44.1 or 48 kHz, mono or stereo)");
        Stop(channel);
        return;
    }
    const auto index = static_cast<std::size_t>(channel);
    if (index >= mChannels.size()) mChannels.resize(index + 1);
    const double now = Time::UnscaledTimePrecise();
    // The record after the newest, or, once the ring is full, the oldest, written over in
    // place: its name keeps its memory.
    PlayRecord& record = mPlays[(mFirstPlay + mPlayCount) % HistoryLimit];
    // Once full, the ring drops its oldest record: with first 0 and count 256 the play goes into
    // slot 0 and first becomes 1.
    if (mPlayCount < HistoryLimit)
        ++mPlayCount;
    else
        mFirstPlay = (mFirstPlay + 1) % HistoryLimit;
    record.ClipName.assign(clip->Name);
    record.Channel = channel;
    record.Volume = std::clamp(volume, 0.0f, 1.0f);
    record.Time = now;
    // The clip is moved last because its name is still needed above. While paused, the start is
    // the moment of the pause, so the clip has played nothing yet.
    mChannels[index] = {std::move(clip), ClipClock()};
}

void SilentAudio::Stop(int channel) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < mChannels.size())
        mChannels[static_cast<std::size_t>(channel)] = {};
}

const SilentAudio::ChannelState* SilentAudio::Sounding(int channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= mChannels.size()) return nullptr;
    const ChannelState& state = mChannels[static_cast<std::size_t>(channel)];
    if (!state.Clip) return nullptr;
    const double elapsed = ClipClock() - state.Start;
    // The end is exclusive: a 0.5 s clip is silent once 0.5 s have passed.
    return elapsed >= 0.0 && elapsed < state.Clip->Length() ? &state : nullptr;
}

bool SilentAudio::IsPlaying(int channel) const { return Sounding(channel) != nullptr; }

void SilentAudio::SetPaused(bool paused) {
    if (paused == mPaused) return;
    mPaused = paused;
    // On resuming, starts shift by the length of the pause. A clip started at 10, held at 12 and
    // resumed at 15 gets start 13, so 2 s have been played.
    const double now = Time::UnscaledTimePrecise();
    if (paused) {
        mPausedAt = now;
        return;
    }
    // Every clip goes on from where it was held.
    for (ChannelState& state : mChannels) state.Start += now - mPausedAt;
}

double SilentAudio::ClipClock() const { return mPaused ? mPausedAt : Time::UnscaledTimePrecise(); }

std::string SilentAudio::PlayingClip(int channel) const {
    const ChannelState* state = Sounding(channel);
    return state ? state->Clip->Name : std::string();
}

std::vector<std::string> SilentAudio::PlayedOn(int channel) const {
    std::vector<std::string> names;
    for (const PlayRecord& play : Plays())
        if (play.Channel == channel) names.push_back(play.ClipName);
    return names;
}

// Leaves the pause state and the reported names alone, so a clip already reported stays quiet in
// the log.
void SilentAudio::Clear() {
    mChannels.clear();
    mFirstPlay = 0;
    mPlayCount = 0;
}

} // namespace engine
