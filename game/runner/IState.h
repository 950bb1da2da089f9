#pragma once

namespace game {

// One state of a state machine: entered, executed once per frame while current, exited.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    virtual void OnEvent() = 0;
};

} // namespace game
