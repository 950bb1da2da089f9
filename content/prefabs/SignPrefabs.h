#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

inline constexpr const char* RewardSignTemplateName = "RewardSign";
inline constexpr const char* PassengerRewardSignTemplateName = "PassengerRewardSign";

// The floating "$N" money sign: the amount and a coin.
engine::GameObject& BuildRewardSign(engine::Scene& scene);
// The floating "+N" passenger sign: the count and a passenger icon.
engine::GameObject& BuildPassengerRewardSign(engine::Scene& scene);

} // namespace content
