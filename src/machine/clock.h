// The BIOS clock (18.2 ticks a second), the time of day and the PC speaker.
#pragma once
#include <cstdint>

// Ticks since start, 1/18.2 s each.
int64_t ClockTicks();
// Seconds since midnight (the time of day the program's waits are timed against).
double TimeOfDay();
// Waits n clock ticks.
void WaitTicks(int n);
// Plays sound n of the sound table (the terminal bell; ZORVALE_SOUND=off keeps it quiet).
void PlaySound(int n);
// The bell (the BASIC BEEP): one ring, same setting.
void Beep();
