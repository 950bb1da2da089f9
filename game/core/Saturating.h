#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// Adding to the game's counts and money without overflow. Counts stop at the ends of
// the int range instead of wrapping; money stays a real amount from 0 to MaxMoney, so a
// balance is never NaN, never infinite and never taken below zero by a payment.
struct Saturating {
    // The most coins a balance or a held amount can reach: far beyond what play earns and
    // far inside a float's range, so adding to it can never run to infinity.
    static constexpr float MaxMoney = 1.0e15f;

    // a + b, held at INT_MAX or INT_MIN when the sum lies beyond them.
    static constexpr int Add(int a, int b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }

    // An amount of money brought into 0 ... MaxMoney; NaN counts as 0.
    static float ClampMoney(float amount) {
        if (std::isnan(amount) || amount < 0.0f) return 0.0f;
        return amount > MaxMoney ? MaxMoney : amount;
    }

    // `amount` changed by the signed `change`, brought into 0 ... MaxMoney. A change that
    // is not a number changes nothing; an infinite one goes to the bound it points at.
    static float AddMoney(float amount, float change) {
        if (std::isnan(change)) return ClampMoney(amount);
        return ClampMoney((std::isnan(amount) ? 0.0f : amount) + change);
    }
};

} // namespace game
