/*
 * Turns fed pointer and key events into the state that game code reads. The Feed operations only
 * queue events, apart from noting at once that a mouse is present. BeginFrame clears what lasted
 * one frame, shows the queued events to the listener and then applies them in order to the single
 * shared InputState. The left mouse button goes through the same touch code as fingers, under a
 * source id of its own. Readers see the result of the last BeginFrame, so events fed later wait
 * for the next one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// The left mouse button is a pointer source of its own, apart from every finger id.
constexpr std::int64_t MouseSource = std::numeric_limits<std::int64_t>::min();

struct TouchState {
    Touch Data;
    std::int64_t Source = 0;
    bool Released = false;  // lifted: later events of the same source start a new touch
    bool EndPending = false; // lifted in the frame it began: ends next frame
    TouchPhase PendingPhase = TouchPhase::Ended;
};

enum class EventKind { MouseMotion, MouseButton, Touch, Key, CancelAll };
constexpr int KeyCount = static_cast<int>(Key::Count);

// One record serves all the kinds: Kind tells which fields count, and the others keep their
// defaults.
struct QueuedEvent {
    EventKind Kind = EventKind::MouseMotion;
    glm::vec2 Position{0.0f};
    int Button = 0;
    bool Pressed = false;
    std::int64_t Source = 0;
    TouchAction Action = TouchAction::Down;
    Key PressedKey = Key::Escape;
};

struct InputState {
    std::vector<TouchState> Touches; // in touch-down order
    std::vector<QueuedEvent> Queue;
    glm::vec2 Mouse{0.0f};
    bool Held[Input::MouseButtonCount] = {};
    // Down and Up can both be set in one frame, when a button is pressed and released between two
    // BeginFrame calls.
    bool Down[Input::MouseButtonCount] = {};
    bool Up[Input::MouseButtonCount] = {};
    bool MousePresent = false;
    bool KeyHeld[KeyCount] = {};
    bool KeyDown[KeyCount] = {};
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }
bool ValidKey(Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < KeyCount; }

// A released touch is skipped though it is still listed, so a finger that taps twice in one frame
// gets two touches. The pointer is into Touches and must not be kept across an insertion.
TouchState* FindLive(std::int64_t source) {
    for (TouchState& t : State().Touches)
        if (t.Source == source && !t.Released) return &t;
    return nullptr;
}

// Ids of lifted touches count as used until they leave the list, so two listed touches never share
// one. With 0 and 2 in use the result is 1.
int LowestFreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchState& t : State().Touches) used = used || t.Data.FingerId == id;
        if (!used) return id;
    }
}

void MoveTo(TouchState& t, const glm::vec2& position) {
    const glm::vec2 step = position - t.Data.Position;
    if (step == glm::vec2(0.0f)) return;
    // Steps add up over the frame: moves of 3 and then 4 pixels to the right give a delta of 7.
    t.Data.DeltaPosition += step;
    t.Data.Position = position;
    // A touch that began this frame stays Began even when it moves, so the game does not miss its
    // start.
    if (t.Data.Phase == TouchPhase::Stationary) t.Data.Phase = TouchPhase::Moved;
}

void Lift(TouchState& t, const glm::vec2& position, TouchPhase phase) {
    // The last stretch up to the lift is counted before the phase changes.
    MoveTo(t, position);
    t.Released = true;
    // Game code has not seen this touch yet, so its Began phase is kept and the end is stored for
    // the next BeginFrame.
    if (t.Data.Phase == TouchPhase::Began) {
        t.EndPending = true;
        t.PendingPhase = phase;
    } else {
        t.Data.Phase = phase;
    }
}

void ApplyTouch(std::int64_t source, TouchAction action, const glm::vec2& position) {
    InputState& s = State();
    TouchState* live = FindLive(source);
    switch (action) {
    case TouchAction::Down:
        if (live) {
            MoveTo(*live, position); // a repeated down of a finger already down
            return;
        }
        // Lifted touches still listed count towards the limit. The later moves and lift of a
        // refused finger find no live touch and do nothing.
        if (static_cast<int>(s.Touches.size()) >= Input::MaxTouches) return;
        {
            TouchState t;
            t.Source = source;
            t.Data.FingerId = LowestFreeFingerId();
            t.Data.Position = position;
            t.Data.Phase = TouchPhase::Began;
            s.Touches.push_back(t);
        }
        return;
    case TouchAction::Move:
        if (live) MoveTo(*live, position);
        return;
    case TouchAction::Up:
        if (live) Lift(*live, position, TouchPhase::Ended);
        return;
    case TouchAction::Cancel:
        if (live) Lift(*live, position, TouchPhase::Canceled);
        return;
    }
}

void ApplyMouseButton(int button, bool pressed, const glm::vec2& position) {
    InputState& s = State();
    // Button events carry a position too, so a held left button drags its touch along even when
    // another button changes.
    if (s.Held[0]) ApplyTouch(MouseSource, TouchAction::Move, position);
    s.Mouse = position;
    // Only a change counts: a repeated press, or a release after everything was cancelled, sets no
    // flag and starts or ends no touch.
    if (pressed && !s.Held[button]) {
        s.Held[button] = true;
        s.Down[button] = true;
        if (button == 0) ApplyTouch(MouseSource, TouchAction::Down, position);
    } else if (!pressed && s.Held[button]) {
        s.Held[button] = false;
        s.Up[button] = true;
        if (button == 0) ApplyTouch(MouseSource, TouchAction::Up, position);
    }
}

void Apply(const QueuedEvent& e) {
    InputState& s = State();
    switch (e.Kind) {
    case EventKind::MouseMotion:
        s.Mouse = e.Position;
        if (s.Held[0]) ApplyTouch(MouseSource, TouchAction::Move, e.Position);
        break;
    case EventKind::MouseButton:
        ApplyMouseButton(e.Button, e.Pressed, e.Position);
        break;
    case EventKind::Touch:
        ApplyTouch(e.Source, e.Action, e.Position);
        break;
    case EventKind::Key: {
        const auto k = static_cast<std::size_t>(e.PressedKey);
        // A key pressed and released within one frame still reads as down for that frame, though
        // no longer as held.
        if (e.Pressed && !s.KeyHeld[k]) s.KeyDown[k] = true;
        s.KeyHeld[k] = e.Pressed;
        break;
    }
    case EventKind::CancelAll:
        for (bool& held : s.KeyHeld) held = false;
        // Touches are lifted here directly, so the mouse's touch ends as Canceled; passing the
        // left button's release through ApplyMouseButton would give Ended.
        for (TouchState& t : s.Touches)
            if (!t.Released) Lift(t, t.Data.Position, TouchPhase::Canceled);
        for (int b = 0; b < Input::MouseButtonCount; ++b) {
            if (s.Held[b]) s.Up[b] = true;
            s.Held[b] = false;
        }
        break;
    }
}

} // namespace

int Input::TouchCount() { return static_cast<int>(State().Touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touches.size()) +
                   " touches");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)].Data;
}

glm::vec2 Input::MousePosition() { return State().Mouse; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().Held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().Down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().Up[button]; }
bool Input::MousePresent() { return State().MousePresent; }

glm::vec2 Input::ScreenToViewport(const glm::vec2& screenPixels) { return screenPixels / Screen::Size(); }

bool Input::GetKey(Key key) { return ValidKey(key) && State().KeyHeld[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && State().KeyDown[static_cast<std::size_t>(key)]; }

void Input::FeedKey(Key key, bool pressed) {
    // Bad keys are dropped before the queue, because Apply uses the key as an array index without
    // checking it.
    if (!ValidKey(key)) return;
    QueuedEvent e;
    e.Kind = EventKind::Key;
    e.PressedKey = key;
    e.Pressed = pressed;
    State().Queue.push_back(e);
}

void Input::FeedMouseMotion(const glm::vec2& position) {
    State().MousePresent = true;
    QueuedEvent e;
    e.Kind = EventKind::MouseMotion;
    e.Position = position;
    State().Queue.push_back(e);
}

void Input::FeedMouseButton(int button, bool pressed, const glm::vec2& position) {
    // Apply indexes the button arrays unchecked, so the range is checked here.
    if (!ValidButton(button)) return;
    State().MousePresent = true;
    QueuedEvent e;
    e.Kind = EventKind::MouseButton;
    e.Button = button;
    e.Pressed = pressed;
    e.Position = position;
    State().Queue.push_back(e);
}

void Input::FeedTouch(std::int64_t sourceId, TouchAction action, const glm::vec2& position) {
    QueuedEvent e;
    e.Kind = EventKind::Touch;
    // A finger with the mouse's reserved id is moved to the next number, so that it cannot take
    // over the mouse's touch.
    e.Source = sourceId == MouseSource ? MouseSource + 1 : sourceId;
    e.Action = action;
    e.Position = position;
    State().Queue.push_back(e);
}

void Input::FeedCancelAll() {
    QueuedEvent e;
    e.Kind = EventKind::CancelAll;
    State().Queue.push_back(e);
}

void Input::SetMousePresent(bool present) { State().MousePresent = present; }

namespace {
// Kept outside InputState, which is why Reset does not remove the listener.
std::function<void(const InputEvent&)>& Listener() {
    static std::function<void(const InputEvent&)> listener;
    return listener;
}

// Kinds are matched by name, so the two enums need not share an order. The other fields are copied
// whatever the kind.
InputEvent ToInputEvent(const QueuedEvent& q) {
    InputEvent e;
    switch (q.Kind) {
    case EventKind::MouseMotion: e.Type = InputEvent::Kind::MouseMotion; break;
    case EventKind::MouseButton: e.Type = InputEvent::Kind::MouseButton; break;
    case EventKind::Touch: e.Type = InputEvent::Kind::Touch; break;
    case EventKind::Key: e.Type = InputEvent::Kind::Key; break;
    case EventKind::CancelAll: e.Type = InputEvent::Kind::CancelAll; break;
    }
    e.Position = q.Position;
    e.Button = q.Button;
    e.Pressed = q.Pressed;
    e.Source = q.Source;
    e.Action = q.Action;
    e.PressedKey = q.PressedKey;
    return e;
}
} // namespace

// Replaying through the Feed operations gives recorded events the same checks and queue as live
// ones.
void Input::Feed(const InputEvent& e) {
    switch (e.Type) {
    case InputEvent::Kind::MouseMotion: FeedMouseMotion(e.Position); break;
    case InputEvent::Kind::MouseButton: FeedMouseButton(e.Button, e.Pressed, e.Position); break;
    case InputEvent::Kind::Touch: FeedTouch(e.Source, e.Action, e.Position); break;
    case InputEvent::Kind::Key: FeedKey(e.PressedKey, e.Pressed); break;
    case InputEvent::Kind::CancelAll: FeedCancelAll(); break;
    }
}

void Input::SetEventListener(std::function<void(const InputEvent&)> listener) { Listener() = std::move(listener); }

void Input::BeginFrame() {
    InputState& s = State();
    // Touches that ended last frame are gone; the others stand still until told otherwise.
    std::erase_if(s.Touches, [](const TouchState& t) {
        return t.Data.Phase == TouchPhase::Ended || t.Data.Phase == TouchPhase::Canceled;
    });
    for (TouchState& t : s.Touches) {
        t.Data.DeltaPosition = glm::vec2(0.0f);
        // A touch that began and ended last frame shows its end now and is removed by the next
        // BeginFrame.
        if (t.EndPending) {
            t.Data.Phase = t.PendingPhase;
            t.EndPending = false;
        } else {
            t.Data.Phase = TouchPhase::Stationary;
        }
    }
    // These flags last one frame, so they must be cleared before the new events set them again.
    for (int b = 0; b < MouseButtonCount; ++b) s.Down[b] = s.Up[b] = false;
    for (bool& down : s.KeyDown) down = false;

    std::vector<QueuedEvent> queue;
    // Taking the queue out first means that events fed by the listener land in the empty one and
    // wait for the next frame, without disturbing the loops below.
    queue.swap(s.Queue);
    // The listener gets the whole batch before any of it is applied, so Input still shows the
    // state without these events while it runs.
    if (const auto& listener = Listener())
        for (const QueuedEvent& e : queue) listener(ToInputEvent(e));
    for (const QueuedEvent& e : queue) Apply(e);
}

// MousePresent is reset as well, and stays false until a mouse event is fed or SetMousePresent is
// called.
void Input::Reset() { State() = InputState{}; }

} // namespace engine
