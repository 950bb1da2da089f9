#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceTween.h"

namespace engine {

namespace {
// A tween that only waits: delayed calls.
class WaitTween final : public Tween {
protected:
    void Render(double, int, bool, bool, bool) override {}
};
} // namespace

TweenManager::TweenManager(Scene& scene) : mScene(scene) {}

TweenManager::~TweenManager() {
    // Handles may outlive the scene; they must find every tween dead.
    for (auto& t : mTweens) {
        t->mManager = nullptr;
        t->KillSilently();
    }
}

float TweenManager::CheckedDuration(float seconds) {
    return (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    if (tween->mManager || tween->IsKilled()) {
        Log::Error("TweenManager: a tween can be added once, while it is alive; ignored");
        return TweenHandle(tween);
    }
    tween->mManager = this;
    mTweens.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::Path(
    PathTween::Getter getter, PathTween::Setter setter, std::span<const glm::vec3> waypoints, float duration) {
    return Add(std::allocate_shared<PathTween>(
        RecycledAllocator<PathTween>{}, std::move(getter), std::move(setter), waypoints, CheckedDuration(duration)));
}

SequenceHandle TweenManager::Sequence() {
    auto s = std::allocate_shared<SequenceTween>(RecycledAllocator<SequenceTween>{});
    Add(s);
    return SequenceHandle(std::weak_ptr<Tween>(s));
}

TweenHandle TweenManager::DelayedCall(float seconds, TweenCallback callback, bool unscaled) {
    auto t = std::allocate_shared<WaitTween>(RecycledAllocator<WaitTween>{});
    t->Duration = CheckedDuration(seconds);
    t->EaseType = Ease::Linear;
    t->Update = unscaled ? UpdateType::Unscaled : UpdateType::Normal;
    t->OnComplete = Tween::MakeCallback(std::move(callback));
    return Add(std::move(t));
}

void TweenManager::RunStage(FrameStage stage) {
    if (stage == FrameStage::Tweens)
        Run(false);
    else if (stage == FrameStage::LateTweens)
        Run(true);
}

void TweenManager::Run(bool late) {
    Compact();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    ++mRunning;
    // Tweens made during this run are appended past `count` and wait for the next one.
    // The vector may grow meanwhile, so index it afresh; elements are only removed by
    // Compact, never inside a run.
    const std::size_t count = mTweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = mTweens[i].get();
        if (t->IsKilled() || t->IsNested()) continue;
        if (t->IsLate() != late) continue;
        // Paused ones too: a kept tween of a dead target must not linger.
        if (t->TargetLost()) {
            t->KillSilently();
            continue;
        }
        t->Advance(t->IsUnscaled() ? unscaled : scaled);
    }
    --mRunning;
    Compact();
}

void TweenManager::Compact() {
    if (mRunning > 0 || !mHasLeavers) return;
    mHasLeavers = false;
    // Tweens now inside a sequence belong to it; killed ones are let go.
    std::erase_if(mTweens, [](const std::shared_ptr<Tween>& t) { return t->IsKilled() || t->IsNested(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    // Completing or killing may run callbacks that make new tweens: they are appended
    // past `size` and left alone. Nothing leaves the list until Compact, held off meanwhile.
    ++mRunning;
    const std::size_t size = mTweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        Tween* t = mTweens[i].get();
        if (t->IsKilled() || t->IsNested()) continue;
        if (t->Target.Get() == &target) {
            t->Kill(complete);
            ++count;
        } else if (auto* s = dynamic_cast<SequenceTween*>(t)) {
            count += s->KillNested(target);
        }
    }
    --mRunning;
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ++mRunning; // as in Kill: the list only grows meanwhile
    const std::size_t size = mTweens.size();
    for (std::size_t i = 0; i < size; ++i) {
        Tween* t = mTweens[i].get();
        if (t->IsKilled() || t->IsNested()) continue;
        t->Kill(complete);
        ++count;
    }
    --mRunning;
    Compact();
    return count;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (const auto& t : mTweens) {
        if (t->IsKilled() || t->IsNested()) continue;
        if (t->Target.Get() == &target) return true;
        if (auto* s = dynamic_cast<const SequenceTween*>(t.get()); s && s->HasNestedTarget(target)) return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : mTweens)
        if (!t->IsKilled() && !t->IsNested()) ++n;
    return n;
}

} // namespace engine
