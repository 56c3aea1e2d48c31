// Main-menu item G, the weekly scoring update: the week's plays brought in (update file or typed
// in), reviewed in a look-up window, scored, posted, and the league moved on to the next week.
#pragma once

// Closes LoadingWindow, sets the help context "UPDATE" and returns to the main menu when the user
// leaves, after the posting, or when an import is stopped.
void UpdateWeeklyScoring();
