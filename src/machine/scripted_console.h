// The scripted platform of the tests: input comes from a queue, time passes only when the program
// waits, and the screen is read straight from video memory. A program that waits for input the
// script did not provide stops at once with the screen in the report (ScriptExhausted).
#pragma once
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/platform.h"
#include "machine/adapters.h"

namespace machine {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedConsole : public Console {
 public:
  // Plain characters of a text, one keystroke each ("\r" is Enter, "\x1b" Escape).
  void Type(std::string_view text);
  // An extended key (59 = F1 ...).
  void Extended(int code);
  // A plain key by code.
  void Plain(int code);
  // A left click (press and release) on a text cell; right = true for the right button.
  void Click(int row, int col, bool right = false);
  // The pointer moves to a cell, or the wheel turns.
  void MoveMouse(int row, int col);
  void Wheel(int steps);
  // The following input comes only after ms of waiting.
  void Delay(int ms);
  // Any raw event.
  void Queue(const InputEvent& event);
  size_t Pending() const { return queue_.size(); }
  // A new script on the same console, as on one just installed: what was queued goes, and the
  // counts that judge a program spinning or idle on an empty script start again (a fuzz target
  // runs millions of scripts on one console).
  void StartScript();

  void Present() override { ++presents_; }
  bool NextEvent(InputEvent& event, int timeoutMs) override;
  void Bell() override { ++bells_; }
  bool MouseAvailable() override { return mouse_; }
  int AdapterCode() override { return adapter_; }
  bool HerculesDriverResident() override { return hercules_; }

  // Settings of the machine a test pretends to be.
  bool mouse_ = false;
  int adapter_ = AdapterVgaColour;
  bool hercules_ = false;
  int bells_ = 0;
  int presents_ = 0;
  // Virtual time the program may spend waiting with nothing queued before the script is judged
  // exhausted (a 2-second box or a 5-second pause fit easily).
  int64_t idleLimitMs_ = 10 * 60 * 1000;
  // When set, the screen (ScreenDump) is kept each time the program looks for input after a change, so a
  // test can look at boxes that are gone by the time the procedure returns.
  bool recordScreens_ = false;
  std::vector<std::string> screens_;
  // True when some kept screen contains the text.
  bool ScreenShowed(std::string_view text) const;

 private:
  struct Item {
    bool isDelay = false;
    int delayMs = 0;
    InputEvent event;
  };
  std::deque<Item> queue_;
  int64_t idleMs_ = 0;
  // Looks at an empty queue without waiting since the last event or wait, and the screen as it was
  // when they began: a long pass polls as often as a spin, but its screen moves on.
  int64_t emptyPolls_ = 0;
  uint64_t pollGeneration_ = 0;  // of the screen when they began
  std::string pollScreen_;       // dumped after a long run of them whose screen was written to
  uint64_t recordedGeneration_ = 0;
  [[noreturn]] void Exhausted(const char* why);
};

class VirtualClock : public Clock {
 public:
  int64_t Milliseconds() override { return now_; }
  double SecondsOfDay() override { return startOfDay_ + now_ / 1000.0; }
  void Sleep(int ms) override { now_ += ms > 0 ? ms : 0; }
  void Advance(int64_t ms) { now_ += ms; }
  int64_t now_ = 0;
  double startOfDay_ = 12 * 3600.0;
};

// A printer that takes characters into a text, or refuses them.
class BufferPrinter : public PrinterSink {
 public:
  int Offer(unsigned char c) override;
  std::string printed;
  int offers = 0;
  // Characters still accepted before it refuses (negative: never refuses).
  int acceptLimit = -1;
  int jobs = 0;
  // Ends of jobs still refused (a queue that fails), and jobs dropped.
  int jobFailures = 0;
  int cancelled = 0;
  bool EndJob() override {
    ++jobs;
    if (jobFailures <= 0) return true;
    --jobFailures;
    return false;
  }
  void CancelJob() override { ++cancelled; }
  // What it tells: the reason for a refusal, where a delivered job went, the job's title.
  std::string problem;
  std::string delivery;
  std::string title;
  std::string Problem() const override { return problem; }
  std::string Delivery() const override { return delivery; }
  void SetJobTitle(std::string t) override { title = std::move(t); }
};

// The scripted platform's parts, reachable by the test after installation.
struct ScriptedMachine {
  ScriptedConsole* console = nullptr;
  VirtualClock* clock = nullptr;
  BufferPrinter* printer = nullptr;
  DosSettings* dos = nullptr;
};

// Installs a fresh scripted platform and returns its parts.
ScriptedMachine InstallScriptedPlatform();

}  // namespace machine
