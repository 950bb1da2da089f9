#pragma once
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// A sound device without a speaker, for headless runs, machines without a sound card and
// tests. It keeps what each channel is sounding (a clip sounds for its length of
// unscaled game time, so fixed-step runs are repeatable, not counting the time it was
// paused) and the latest plays in order.
class SilentAudio : public Audio {
public:
    // Plays older than the latest this many are forgotten, so long runs stay small.
    static constexpr std::size_t HistoryLimit = 256;

    struct PlayRecord {
        std::string ClipName;
        int Channel = 0;
        float Volume = 1.0f;
        double Time = 0.0; // unscaled game time of the start, in seconds
    };

    // The latest plays, oldest first: a view of the device's history, which the next play
    // moves on. The history is a ring whose records are written over in place, so a long
    // run plays sounds without going to the heap once it has gone round.
    class PlayHistory {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = PlayRecord;
            using difference_type = std::ptrdiff_t;
            using pointer = const PlayRecord*;
            using reference = const PlayRecord&;
            Iterator() = default;
            Iterator(const PlayHistory& history, std::size_t index)
                : mRing(history.mRing), mFirst(history.mFirst), mIndex(index) {}
            reference operator*() const { return (*mRing)[(mFirst + mIndex) % HistoryLimit]; }
            pointer operator->() const { return &**this; }
            Iterator& operator++() {
                ++mIndex;
                return *this;
            }
            Iterator operator++(int) {
                Iterator was = *this;
                ++mIndex;
                return was;
            }
            bool operator==(const Iterator& other) const { return mIndex == other.mIndex; }

        private:
            const std::array<PlayRecord, HistoryLimit>* mRing = nullptr;
            std::size_t mFirst = 0;
            std::size_t mIndex = 0;
        };

        PlayHistory(const std::array<PlayRecord, HistoryLimit>& ring, std::size_t first, std::size_t count)
            : mRing(&ring), mFirst(first), mCount(count) {}
        std::size_t size() const { return mCount; }
        bool empty() const { return mCount == 0; }
        const PlayRecord& operator[](std::size_t i) const { return (*mRing)[(mFirst + i) % HistoryLimit]; }
        const PlayRecord& front() const { return (*this)[0]; }
        const PlayRecord& back() const { return (*this)[mCount - 1]; }
        Iterator begin() const { return {*this, 0}; }
        Iterator end() const { return {*this, mCount}; }

    private:
        const std::array<PlayRecord, HistoryLimit>* mRing;
        std::size_t mFirst, mCount;
    };

    SilentAudio();

    void Play(int channel, std::shared_ptr<const AudioClip> clip, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetPaused(bool paused) override;
    bool Paused() const override { return mPaused; }

    // Name of the clip the channel is sounding; "" when it is silent.
    std::string PlayingClip(int channel) const;
    // The latest plays, oldest first.
    PlayHistory Plays() const { return {mPlays, mFirstPlay, mPlayCount}; }
    // Names of the latest plays on one channel, oldest first.
    std::vector<std::string> PlayedOn(int channel) const;
    void Clear();

private:
    struct ChannelState {
        std::shared_ptr<const AudioClip> Clip;
        double Start = 0.0;
    };
    const ChannelState* Sounding(int channel) const;
    // The unscaled time clips are measured by; it stands still while paused.
    double ClipClock() const;

    std::vector<ChannelState> mChannels;
    std::array<PlayRecord, HistoryLimit> mPlays; // a ring: mPlayCount of them from mFirstPlay on
    std::size_t mFirstPlay = 0;
    std::size_t mPlayCount = 0;
    std::set<std::string> mReported; // clips already reported as unplayable
    bool mPaused = false;
    double mPausedAt = 0.0;
};

} // namespace engine
