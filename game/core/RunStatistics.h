#pragma once

namespace game {

// What happened on the track since the game scene was built, kept by the scene's hub for
// whoever reports on a run (the run summary, balance reports, tests). Plain counts; a new
// scene starts from zero.
struct RunStatistics {
    int GatesTaken = 0;     // gates a ticket opened
    int LuggageStacked = 0; // pieces of luggage that landed on a stand
    int TowersSunk = 0;     // towers counted down to nothing
};

} // namespace game
