#include "machine/clock.h"

#include <cstdlib>
#include <cstring>

#include "machine/platform.h"

namespace {

// Each sound as its notes; the terminal rings once per sound, but the sound still takes its time.
int SoundTicks(int n) {
  switch (n) {
    case 1: case 2: case 3: case 4: case 5: return 5;
    case 6: return 4;
    case 7: return 10;   // 300 to 750 in steps of 50
    case 8: return 8;    // 1000 to 1700 in steps of 100
    case 9: return 6;
    case 10: return 7;
    default: return 0;
  }
}

}  // namespace

int64_t ClockTicks() {
  return machine::CurrentPlatform().clock->Milliseconds() * 182 / 10000;
}

double TimeOfDay() { return machine::CurrentPlatform().clock->SecondsOfDay(); }

void WaitTicks(int n) {
  if (n <= 0) return;
  machine::RefreshScreen();
  const int64_t until = ClockTicks() + n;
  auto& clock = *machine::CurrentPlatform().clock;
  while (ClockTicks() < until) clock.Sleep(10);
}

void Beep() {
  const char* setting = std::getenv("ZORVALE_SOUND");
  if (!(setting && std::strcmp(setting, "off") == 0)) machine::CurrentPlatform().console->Bell();
}

void PlaySound(int n) {
  const int ticks = SoundTicks(n);
  if (ticks == 0) return;
  Beep();
  WaitTicks(ticks);
}
