#pragma once
#include <functional>
#include <string>

namespace engine {

// One line of the debug options panel: an action to run, or a number a tester reads and
// changes. The panel calls the getter each time it shows the value and the setter with the
// new value, already held within Min ... Max (and a whole number for WholeNumber entries).
struct DebugPanelEntry {
    enum class Kind {
        Action,      // a button: Run
        Number,      // a float: GetNumber / SetNumber, Step per press of + or -
        WholeNumber, // an int carried as a float: GetNumber / SetNumber, Step 1 unless set
    };

    std::string Group; // the heading the entry sits under
    std::string Name;
    Kind Type = Kind::Action;
    float Min = 0.0f;
    float Max = 0.0f;
    float Step = 1.0f;
    std::function<void()> Run;
    std::function<float()> GetNumber;
    std::function<void(float)> SetNumber;
};

} // namespace engine
