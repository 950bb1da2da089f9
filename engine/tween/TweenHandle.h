#pragma once
#include "engine/tween/BasicTweenHandle.h"

namespace engine {

// A handle to a tween (see BasicTweenHandle). Empty by default; the Tweens functions
// and TweenManager make them.
class TweenHandle final : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle<TweenHandle>::BasicTweenHandle;
};

} // namespace engine
