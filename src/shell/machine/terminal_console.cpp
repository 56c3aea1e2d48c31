// Placeholder until the ncurses console lands: a console that shows nothing and has no input.
#include <chrono>
#include <ctime>
#include <thread>

#include "shell/machine/platform.h"
#include "shell/machine/printer.h"

namespace machine {
namespace {
class NullConsole : public Console {
 public:
  void Present() override {}
  bool NextEvent(InputEvent&, int timeoutMs) override {
    // Waiting out the timeout keeps a polling caller from spinning; zero or a negative timeout
    // returns at once.
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
  }
  void Bell() override {}
  bool MouseAvailable() override { return false; }
  int AdapterCode() override { return 7; }
};
class SystemClock : public Clock {
 public:
  // The steady clock does not jump when the system time is set, but its starting point is
  // arbitrary, so only differences between readings mean anything.
  int64_t Milliseconds() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Local time in whole seconds: 13:30:15 gives 48615. It falls back to 0 at midnight, so an
  // interval across midnight comes out negative.
  double SecondsOfDay() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
  }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
}  // namespace

Platform MakeTerminalPlatform() {
  Platform p;
  p.console = std::make_unique<NullConsole>();
  p.clock = std::make_unique<SystemClock>();
  p.printer = MakeSettingsPrinter();
  return p;
}
}  // namespace machine
