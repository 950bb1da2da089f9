/*
 * Gives pointer tests a canvas scene that is driven frame by frame and a text log of what its
 * elements receive. Input is fed to engine::Input first and then a frame is run, which is when the
 * event system acts on it. Recorder and Dragger append "name:event" to the log, and Take hands it
 * over for comparison.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace uitest {

using EventLog = std::vector<std::string>;

// Writes "name:event" for every pointer event it gets; a hook may act on any of them.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    // Keeps a pointer to the caller's log and does not own it, so the log must be there whenever
    // an event comes.
    explicit Recorder(EventLog& log) : mLog(&log) {}
    // Called after the event is logged, with the event's name as in the log, such as "down". May
    // stay empty.
    std::function<void(const std::string&, engine::PointerEventData&)> Hook;

    void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
    void OnPointerEnter(engine::PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(engine::PointerEventData& d) override { Note("exit", d); }

private:
    // The log line is written first, as the object's name can no longer be read once the hook has
    // destroyed it.
    void Note(const std::string& what, engine::PointerEventData& d) {
        mLog->push_back(GetGameObject().Name() + ":" + what);
        // A copy: the hook may destroy this recorder.
        const auto hook = Hook;
        if (hook) hook(what, d);
    }
    EventLog* mLog;
};

// Takes drags only.
class Dragger : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    explicit Dragger(EventLog& log) : mLog(&log) {}
    void OnBeginDrag(engine::PointerEventData& /*d*/) override { mLog->push_back(GetGameObject().Name() + ":begindrag"); }
    void OnDrag(engine::PointerEventData& d) override {
        mLog->push_back(GetGameObject().Name() + ":drag");
        // Sums the steps, so that a test can compare the whole way dragged however many frames it
        // took.
        Dragged += d.Delta;
    }
    void OnEndDrag(engine::PointerEventData& /*d*/) override { mLog->push_back(GetGameObject().Name() + ":enddrag"); }
    glm::vec2 Dragged{0.0f};

private:
    EventLog* mLog;
};

// A canvas scene with its event system, and fingers and a mouse to drive it frame by frame.
class PointerFixture : public UiFixture {
protected:
    // Bound when the fixture is built; the scene belongs to the base class and so exists by then.
    engine::EventSystem& Events = scene.GetSystem<engine::EventSystem>();
    EventLog Log;

    // A box that records its events.
    Recorder& Control(const char* name, const Placement& p, engine::GameObject* parent = nullptr) {
        return Box(name, p, parent).GetGameObject().AddComponent<Recorder>(Log);
    }

    // BeginFrame must come before the scene runs. The step has a fixed length, so results do not
    // depend on real time.
    void Frame() {
        engine::Input::BeginFrame();
        scene.RunFrame(engine::Time::FixedDeltaTime);
    }
    // Runs a frame of its own. To get several changes into one frame, feed engine::Input directly
    // and call Frame once.
    void FingerDown(const glm::vec2& px, std::int64_t finger = 1) {
        engine::Input::FeedTouch(finger, engine::TouchAction::Down, px);
        Frame();
    }
    void FingerMove(const glm::vec2& px, std::int64_t finger = 1) {
        engine::Input::FeedTouch(finger, engine::TouchAction::Move, px);
        Frame();
    }
    void FingerUp(const glm::vec2& px, std::int64_t finger = 1) {
        engine::Input::FeedTouch(finger, engine::TouchAction::Up, px);
        Frame();
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(const glm::vec2& px, std::int64_t finger = 1) {
        FingerDown(px, finger);
        FingerUp(px, finger);
    }
    void MouseMove(const glm::vec2& px) {
        engine::Input::FeedMouseMotion(px);
        Frame();
    }
    void MouseButton(bool down, const glm::vec2& px) {
        engine::Input::FeedMouseButton(0, down, px);
        Frame();
    }
    // The log so far, emptied.
    EventLog Take() {
        // The swap leaves Log empty, so the next Take holds only what came after this one.
        EventLog out;
        out.swap(Log);
        return out;
    }
};

} // namespace uitest
