// League set-up (main-menu option A): the league's name, franchises, options, current week,
// positions, play types, point assignments and monitor type. Everything but the point
// assignments is changed in memory and written to the system file when the commissioner leaves.
#pragma once

// Called by the main menu; closes the loading notice first and returns after saving.
void LeagueSetUp();
