#pragma once
#include <cmath>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/InlineFunction.h"
#include "engine/tween/Tween.h"

namespace engine {

// The value types a ValueTween can blend.
template <class T>
inline constexpr bool IsTweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                     std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                                     std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// Tweens one value reached through a getter and a setter: a float, an int (rounded to
// the nearest), a 2-, 3- or 4-vector (positions, anchored positions, colours) or a
// rotation (quaternion, blended the shortest way).
//
// The start value is read from the getter when the tween starts (after its delay); the
// end value is the one given, or start + given with Relative (for rotations: the given
// rotation applied after the start one, about the object's own axes). Incremental loops
// add (end − start) once per completed loop. The setter is called once per update with
// the blended value, and with exactly the end value when the tween finishes.
template <class T>
class ValueTween final : public Tween {
    static_assert(IsTweenValue<T>, "tweens blend float, int, vec2, vec3, vec4 or quat values");

public:
    // Held in the tween itself (a Ref and a few values fit): no heap for a tween of a transform.
    using Getter = InlineFunction<T()>;
    using Setter = InlineFunction<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : mGetter(std::move(getter)), mSetter(std::move(setter)), mGiven(end) {
        Duration = duration;
    }

    const T& StartValue() const { return mStart; }
    const T& EndValue() const { return mEnd; }

    // Starts from the given value (or current + given, when relative) and goes to the
    // current one; the start value is shown at once.
    bool From(bool relative) override {
        if (TargetLost() || !mGetter || !mSetter) return false;
        const T current = mGetter();
        mEnd = current;
        mStart = relative ? Add(current, mGiven) : mGiven;
        mCaptured = true;
        mSetter(mStart);
        return true;
    }

protected:
    void Startup() override {
        const T current = mGetter ? mGetter() : T{};
        mStart = current;
        mEnd = Relative ? Add(current, mGiven) : mGiven;
    }

    void Render(double local, int loop, bool atEnd, bool /*forward*/, bool /*withCallbacks*/) override {
        if (!mSetter) return;
        const float t = Duration > 0.0 ? static_cast<float>(local / Duration) : (atEnd ? 1.0f : 0.0f);
        T value = Blend(mStart, mEnd, Evaluate(EaseType, t));
        if (Loop == LoopType::Incremental && loop > 0) value = Increment(value, loop);
        mSetter(value);
    }

private:
    static T Add(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, glm::quat>)
            return glm::normalize(a * b);
        else
            return a + b;
    }

    static T Blend(const T& a, const T& b, float e) {
        if (e == 0.0f) return a;
        if (e == 1.0f) return b; // exact end values, whatever the rounding of a + (b − a)
        if constexpr (std::is_same_v<T, glm::quat>)
            return glm::slerp(a, b, e); // takes the shorter way round
        else if constexpr (std::is_same_v<T, int>)
            return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
        else
            return a + (b - a) * e;
    }

    // The value of loop `loop` of an Incremental tween: offset by loop × (end − start).
    T Increment(const T& value, int loop) const {
        if constexpr (std::is_same_v<T, glm::quat>) {
            glm::quat step = mEnd * glm::inverse(mStart);
            if (step.w < 0.0f) step = -step;
            const float angle = 2.0f * std::acos(glm::clamp(step.w, -1.0f, 1.0f));
            const glm::vec3 axis(step.x, step.y, step.z);
            const float len = glm::length(axis);
            if (len < 1e-7f) return value;
            return glm::normalize(glm::angleAxis(angle * static_cast<float>(loop), axis / len) * value);
        } else if constexpr (std::is_same_v<T, int>) {
            return value + (mEnd - mStart) * loop;
        } else {
            return value + (mEnd - mStart) * static_cast<float>(loop);
        }
    }

    Getter mGetter;
    Setter mSetter;
    T mGiven;
    T mStart{};
    T mEnd{};
};

} // namespace engine
