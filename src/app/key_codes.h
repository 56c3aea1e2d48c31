// The key-code screen of `zorvale --keys`: a diagnostic that shows the code of every key and mouse
// event as the program receives it, to check a terminal's keys (and for the end-to-end tests).
#pragma once

// Runs until F10 is pressed twice in a row or Escape three times; returns the exit status.
int ShowKeyCodes();
