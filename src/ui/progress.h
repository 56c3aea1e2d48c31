// Progress and counter windows for long operations. Both stay open; the caller closes them with
// CloseWindow.
#pragma once
#include <string_view>

// Opens a progress window (rows 8-16) with the title, a 0%..100% scale and "ESC To Abort" or
// "Do Not Interrupt". startCol (5) is where the bar starts, barLength its length. Returns the window.
int OpenProgress(std::string_view title, int scheme, bool escapable, int& startCol, int& barLength);
// Called once per item with done = 1 .. total; col starts at startCol and is advanced here.
// done = 0 fills the rest of the bar.
void StepProgress(int barLength, int total, int done, int& col, int win);

// Opens a counter window (rows 8-16) with the title, "label :" on row 5 and the abort line.
// valueCol is where ShowCounter writes. Returns the window.
int OpenCounter(std::string_view title, std::string_view label, int counterWidth, int scheme,
                bool escapable, int& valueCol);
// Writes the value padded to width at row 5, column valueCol of the counter window.
void ShowCounter(std::string_view value, int width, int valueCol, int win);
