/*
 * Turns a recorded run into lines of JSON and back. The writers make one object per line: a
 * header, then event and change lines keyed by their frame "f", then an end line. Parse goes
 * through the lines in order, tells them apart by the keys they hold ("end", "e" or neither) and
 * has ReadHeader, ReadEvent or ReadChange fetch the fields through a LineReader, which keeps the
 * first problem it meets. One malformed line refuses the whole recording, except a last line cut
 * short before its newline.
 */
#include "app/RunRecording.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// These names are what the file holds. PhaseFromName compares against this same function, so
// writing and reading share one spelling, but a new action must also join the list there or its
// name is refused on reading.
const char* PhaseName(engine::TouchAction action) {
    switch (action) {
    case engine::TouchAction::Down: return "down";
    case engine::TouchAction::Move: return "move";
    case engine::TouchAction::Up: return "up";
    case engine::TouchAction::Cancel: return "cancel";
    }
    return "down";
}

bool PhaseFromName(const std::string& name, engine::TouchAction& out) {
    for (engine::TouchAction a : {engine::TouchAction::Down, engine::TouchAction::Move, engine::TouchAction::Up,
                                  engine::TouchAction::Cancel})
        if (name == PhaseName(a)) {
            out = a;
            return true;
        }
    return false;
}

Json ScreenJson(const glm::ivec2& size) { return Json::array({size.x, size.y}); }

// The field reading of one line: each getter checks the type and says what it wanted.
class LineReader {
public:
    // Keeps a reference: the JSON object must outlive the reader.
    explicit LineReader(const Json& object) : mObject(object) {}
    const std::string& Problem() const { return mProblem; }
    bool Has(const char* key) const { return mObject.contains(key); }

    bool Integer(const char* key, long long min, long long max, long long& out) {
        const Json* v = Find(key);
        if (!v) return false;
        // A larger unsigned value would turn negative in get<long long>: 18446744073709551615
        // would become -1 and pass where the minimum is LLONG_MIN. It is refused before it is
        // converted.
        constexpr auto Largest = static_cast<unsigned long long>(LLONG_MAX);
        const bool fits = v->is_number_integer() && !(v->is_number_unsigned() && v->get<unsigned long long>() > Largest);
        if (!fits || v->get<long long>() < min || v->get<long long>() > max)
            return Fail(std::string(key) + " is not a whole number in " + std::to_string(min) + " ... " +
                        std::to_string(max));
        out = v->get<long long>();
        return true;
    }
    bool Number(const char* key, double& out) {
        const Json* v = Find(key);
        if (!v) return false;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return Fail(std::string(key) + " is not a number");
        out = v->get<double>();
        return true;
    }
    bool Float(const char* key, float& out) {
        double d = 0.0;
        if (!Number(key, d)) return false;
        // Checked before the cast, which has no defined result for a value out of range. 1e39 is
        // refused, the largest float being about 3.4e38.
        if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return Fail(std::string(key) + " is beyond the float range");
        out = static_cast<float>(d);
        return true;
    }
    bool Boolean(const char* key, bool& out) {
        const Json* v = Find(key);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(std::string(key) + " is not true or false");
        out = v->get<bool>();
        return true;
    }
    bool Text(const char* key, std::string& out) {
        const Json* v = Find(key);
        if (!v) return false;
        if (!v->is_string()) return Fail(std::string(key) + " is not a string");
        out = v->get<std::string>();
        return true;
    }
    bool Screen(const char* key, glm::ivec2& out) {
        const Json* v = Find(key);
        if (!v) return false;
        // The order of the tests matters: the array and its size are checked before an element is
        // indexed, and the element's type before its value is read. [1280, 720] passes; [1280] and
        // [0, 720] do not.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer() ||
            (*v)[0].get<long long>() < 1 || (*v)[1].get<long long>() < 1 || (*v)[0].get<long long>() > 65535 ||
            (*v)[1].get<long long>() > 65535)
            return Fail(std::string(key) + " is not [width, height] in pixels");
        out = {(*v)[0].get<int>(), (*v)[1].get<int>()};
        return true;
    }
    // Width and height given as the fields "w" and "h".
    bool ScreenFields(glm::ivec2& out) {
        long long w = 0, h = 0;
        if (!Integer("w", 1, 65535, w) || !Integer("h", 1, 65535, h)) return false;
        out = {static_cast<int>(w), static_cast<int>(h)};
        return true;
    }
    bool Position(glm::vec2& out) { return Float("x", out.x) && Float("y", out.y); }

private:
    // Once a problem is noted, each later lookup gives null, so a run of getters ends with the
    // first problem as its report. A missing key is a problem too, which is why optional fields
    // are asked for with Has first.
    const Json* Find(const char* key) {
        if (!mProblem.empty()) return nullptr;
        auto it = mObject.find(key);
        if (it == mObject.end()) {
            Fail(std::string("no ") + key);
            return nullptr;
        }
        return &*it;
    }
    // Returns false so a getter can note the problem and leave in one statement.
    bool Fail(std::string problem) {
        if (mProblem.empty()) mProblem = std::move(problem);
        return false;
    }
    const Json& mObject;
    std::string mProblem;
};

// The fields in the first chain are required. passengers and tweaker may be missing: the first
// then counts as 0 and the second keeps the value head came with. On failure head may be partly
// filled, and Parse gives up the recording.
bool ReadHeader(const Json& line, RunRecording::Header& head, std::string& problem) {
    LineReader r(line);
    long long seed = 0;
    std::string startMode;
    const bool ok = r.Integer("seed", 0, UINT32_MAX, seed) && r.Boolean("autoplay", head.Autoplay) &&
                    r.Boolean("fixedStep", head.FixedStep) && r.Number("realtimeStart", head.RealtimeStart) &&
                    r.Boolean("mousePresent", head.MousePresent) && r.Boolean("paused", head.Paused) &&
                    r.Screen("screen", head.Screen);
    if (!ok) {
        problem = r.Problem();
        return false;
    }
    // Loses nothing, since Integer has held the seed to 0 ... UINT32_MAX.
    head.Seed = static_cast<std::uint32_t>(seed);
    long long passengers = 0;
    if (r.Has("passengers") && !r.Integer("passengers", 0, 100000, passengers)) return problem = r.Problem(), false;
    head.Passengers = static_cast<int>(passengers);
    if (r.Has("tweaker") && !r.Boolean("tweaker", head.Tweaker)) return problem = r.Problem(), false;
    // The key must be present even when no mode was chosen: HeaderLine writes an empty StartMode
    // as null, and null leaves it unset here.
    const auto mode = line.find("startMode");
    if (mode == line.end() || !(mode->is_null() || mode->is_string())) {
        problem = "startMode is not \"idle\", \"runner\" or null";
        return false;
    }
    if (mode->is_string()) {
        if (*mode == "idle") head.StartMode = game::GameMode::Idle;
        else if (*mode == "runner") head.StartMode = game::GameMode::Runner;
        else {
            problem = "startMode is not \"idle\", \"runner\" or null";
            return false;
        }
    }
    const auto settings = line.find("settings");
    if (settings == line.end() || !settings->is_object()) {
        problem = "settings is not an object";
        return false;
    }
    // Strings and integers are the two kinds HeaderLine writes. A value such as true, 1.5 or
    // 3000000000 (above INT_MAX) refuses the header.
    for (const auto& [key, value] : settings->items()) {
        if (value.is_string()) head.Settings.push_back({key, value.get<std::string>()});
        else if (value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX)
            head.Settings.push_back({key, value.get<int>()});
        else {
            problem = "settings: " + key + " is neither a string nor an integer";
            return false;
        }
    }
    return true;
}

bool ReadEvent(const Json& line, long long frame, const std::string& kind, RunRecording::Event& out,
               std::string& problem) {
    LineReader r(line);
    out.Frame = frame;
    engine::InputEvent& e = out.Input;
    // Stays true for cancel, which has no fields that could fail.
    bool ok = true;
    if (kind == "touch") {
        e.Type = engine::InputEvent::Kind::Touch;
        std::string phase;
        long long finger = 0;
        ok = r.Text("phase", phase) && r.Integer("finger", LLONG_MIN, LLONG_MAX, finger) && r.Position(e.Position) &&
             r.ScreenFields(out.Screen);
        if (ok && !PhaseFromName(phase, e.Action)) {
            problem = "phase is not down, move, up or cancel";
            return false;
        }
        e.Source = finger;
    } else if (kind == "mouse") {
        e.Type = engine::InputEvent::Kind::MouseMotion;
        ok = r.Position(e.Position) && r.ScreenFields(out.Screen);
    } else if (kind == "button") {
        e.Type = engine::InputEvent::Kind::MouseButton;
        long long button = 0;
        ok = r.Integer("button", 0, engine::Input::MouseButtonCount - 1, button) && r.Boolean("down", e.Pressed) &&
             r.Position(e.Position) && r.ScreenFields(out.Screen);
        e.Button = static_cast<int>(button);
    } else if (kind == "key") {
        e.Type = engine::InputEvent::Kind::Key;
        long long key = 0;
        ok = r.Integer("key", 0, static_cast<long long>(engine::Key::Count) - 1, key) && r.Boolean("down", e.Pressed);
        // A refused key number leaves key at 0, so this cast gets a value in range even when ok is
        // false.
        e.PressedKey = static_cast<engine::Key>(key);
    } else if (kind == "cancel") {
        e.Type = engine::InputEvent::Kind::CancelAll;
    } else {
        problem = "e is not touch, mouse, button, key or cancel";
        return false;
    }
    if (!ok) problem = r.Problem();
    return ok;
}

// Each of the three fields is optional, but one must be there: {"f":3} is refused, while
// {"f":3,"paused":true} sets Paused and leaves Delta and Screen empty, meaning that they did not
// change.
bool ReadChange(const Json& line, long long frame, RunRecording::FrameChange& out, std::string& problem) {
    LineReader r(line);
    out.Frame = frame;
    if (r.Has("dt")) {
        float dt = 0.0f;
        if (!r.Float("dt", dt)) return problem = r.Problem(), false;
        out.Delta = dt;
    }
    if (r.Has("screen")) {
        glm::ivec2 size{};
        if (!r.Screen("screen", size)) return problem = r.Problem(), false;
        out.Screen = size;
    }
    if (r.Has("paused")) {
        bool paused = false;
        if (!r.Boolean("paused", paused)) return problem = r.Problem(), false;
        out.Paused = paused;
    }
    if (!out.Delta && !out.Screen && !out.Paused) {
        problem = "a frame line with neither an event nor dt, screen or paused";
        return false;
    }
    return true;
}

} // namespace

long long RunRecording::FramesToReplay() const {
    if (Frames) return *Frames;
    // Used when the run left no end line: one past the highest frame seen. Changes up to frame 40
    // and an event at 52 give 53; with neither, -1 + 1 gives 0. Later frames that changed nothing
    // wrote no line, so they are not counted.
    long long last = -1;
    for (const FrameChange& c : Changes) last = std::max(last, c.Frame);
    for (const Event& e : Events) last = std::max(last, e.Frame);
    return last + 1;
}

std::string RunRecording::HeaderLine(const Header& header) {
    Json out;
    out[FormatKey] = FormatVersion;
    out["seed"] = header.Seed;
    out["startMode"] = header.StartMode ? Json(*header.StartMode == game::GameMode::Idle ? "idle" : "runner") : Json();
    out["autoplay"] = header.Autoplay;
    out["passengers"] = header.Passengers;
    out["tweaker"] = header.Tweaker;
    out["fixedStep"] = header.FixedStep;
    out["realtimeStart"] = header.RealtimeStart;
    out["mousePresent"] = header.MousePresent;
    out["paused"] = header.Paused;
    out["screen"] = ScreenJson(header.Screen);
    Json settings = Json::object();
    for (const engine::Settings::Entry& entry : header.Settings) {
        if (const auto* text = std::get_if<std::string>(&entry.Val)) settings[entry.Key] = *text;
        else settings[entry.Key] = std::get<int>(entry.Val);
    }
    out["settings"] = std::move(settings);
    // Without an indent, dump puts everything on one line and escapes newlines inside strings, so
    // a setting's text cannot split the header in two.
    return out.dump();
}

std::string RunRecording::ChangeLine(const FrameChange& change) {
    Json out;
    out["f"] = change.Frame;
    // The float is widened to a double and printed with enough digits to read back exactly: 0.1f
    // is written as 0.10000000149011612, which LineReader::Float turns into the same float again.
    if (change.Delta) out["dt"] = *change.Delta;
    if (change.Screen) out["screen"] = ScreenJson(*change.Screen);
    if (change.Paused) out["paused"] = *change.Paused;
    return out.dump();
}

std::string RunRecording::EventLine(const Event& event) {
    const engine::InputEvent& e = event.Input;
    Json out;
    out["f"] = event.Frame;
    // ReadEvent requires all four keys for the same three kinds that call this, so the two must
    // change together.
    const auto position = [&] {
        out["x"] = e.Position.x;
        out["y"] = e.Position.y;
        out["w"] = event.Screen.x;
        out["h"] = event.Screen.y;
    };
    switch (e.Type) {
    case engine::InputEvent::Kind::Touch:
        out["e"] = "touch";
        out["phase"] = PhaseName(e.Action);
        out["finger"] = e.Source;
        position();
        break;
    case engine::InputEvent::Kind::MouseMotion:
        out["e"] = "mouse";
        position();
        break;
    case engine::InputEvent::Kind::MouseButton:
        out["e"] = "button";
        out["button"] = e.Button;
        out["down"] = e.Pressed;
        position();
        break;
    case engine::InputEvent::Kind::Key:
        out["e"] = "key";
        out["key"] = static_cast<int>(e.PressedKey);
        out["down"] = e.Pressed;
        break;
    case engine::InputEvent::Kind::CancelAll: out["e"] = "cancel"; break;
    }
    return out.dump();
}

std::string RunRecording::EndLine(long long frames, const std::string& summaryJson) {
    Json end;
    end["frames"] = frames;
    // The parse is told not to throw: an empty or malformed text gives a discarded value, which is
    // not an object, and the end line then holds the frame count alone.
    if (Json summary = Json::parse(summaryJson, nullptr, false); summary.is_object())
        end["summary"] = std::move(summary);
    Json out;
    out["end"] = std::move(end);
    return out.dump();
}

std::optional<RunRecording> RunRecording::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return Parse(in, path, error);
}

std::optional<RunRecording> RunRecording::Parse(std::istream& in, const std::string& name, std::string& error) {
    RunRecording recording;
    std::string text;
    long long number = 0;
    bool ended = false;
    const auto fail = [&](const std::string& problem) {
        error = name + ": line " + std::to_string(number) + ": " + problem;
        return std::nullopt;
    };
    while (std::getline(in, text)) {
        ++number;
        // getline reaches the end of the input only when no newline closed the line. Such a line
        // is still used if it parses, as when the run stopped right after the closing brace.
        const bool complete = !in.eof(); // the line had its newline
        if (text.empty() && !complete) break;
        const Json line = Json::parse(text, nullptr, false);
        if (number == 1) {
            // Whatever else the file is, a recording starts with its header.
            if (line.is_discarded() || !line.is_object() || !line.contains(FormatKey)) {
                error = name + ": not a Skyport recording";
                return std::nullopt;
            }
            const Json& version = line[FormatKey];
            // Tested before the fields, so a recording of another format is reported as that and
            // not as one with a missing field.
            if (!version.is_number_integer() || version.get<long long>() != FormatVersion) {
                error = name + ": a recording of format " + version.dump() + "; this game reads format " +
                        std::to_string(FormatVersion);
                return std::nullopt;
            }
            std::string problem;
            if (!ReadHeader(line, recording.Head, problem)) return fail(problem);
            continue;
        }
        // A text like {"f":12,"d is dropped when it ends the file without a newline, but refused
        // when a newline follows. A blank line between others does not parse either and is
        // refused.
        if (line.is_discarded() || !line.is_object()) {
            if (!complete) break; // cut short as the run was killed: the prefix before it stands
            return fail("not a JSON object");
        }
        if (ended) return fail("a line after the end line");
        // Taken before the reader asks for "f", which the end line does not have.
        if (const auto end = line.find("end"); end != line.end()) {
            if (!end->is_object()) return fail("end is not an object");
            LineReader r(*end);
            long long frames = 0;
            if (!r.Integer("frames", 0, LLONG_MAX, frames)) return fail("end: " + r.Problem());
            recording.Frames = frames;
            if (const auto summary = end->find("summary"); summary != end->end()) {
                if (!summary->is_object()) return fail("end: summary is not an object");
                recording.Summary = *summary;
            }
            ended = true;
            continue;
        }
        LineReader r(line);
        long long frame = 0;
        // Stopping one short of LLONG_MAX keeps the last + 1 in FramesToReplay from overflowing.
        if (!r.Integer("f", 0, LLONG_MAX - 1, frame)) return fail(r.Problem());
        std::string problem;
        if (line.contains("e")) {
            std::string kind;
            if (!r.Text("e", kind)) return fail(r.Problem());
            Event event;
            if (!ReadEvent(line, frame, kind, event, problem)) return fail(problem);
            recording.Events.push_back(event);
        } else {
            FrameChange change;
            if (!ReadChange(line, frame, change, problem)) return fail(problem);
            // Equal frames pass; 5 after 7 does not. Only changes are compared here, as events
            // have their own check below, so an event and a change of the same frame may come in
            // either order.
            if (!recording.Changes.empty() && recording.Changes.back().Frame > frame)
                return fail("frame " + std::to_string(frame) + " comes after frame " +
                            std::to_string(recording.Changes.back().Frame));
            recording.Changes.push_back(change);
        }
    }
    if (number == 0) {
        error = name + ": not a Skyport recording (empty)";
        return std::nullopt;
    }
    // Runs once all lines are read, so the message names the two frames and not a line. Starting
    // at 1 lets an empty or single-event list through.
    for (std::size_t i = 1; i < recording.Events.size(); ++i)
        if (recording.Events[i].Frame < recording.Events[i - 1].Frame) {
            error = name + ": the events of frame " + std::to_string(recording.Events[i].Frame) + " come after frame " +
                    std::to_string(recording.Events[i - 1].Frame) + "'s";
            return std::nullopt;
        }
    return recording;
}

} // namespace app
