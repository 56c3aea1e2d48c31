/*
 * Plays a queue of keys, mouse events and delays to a program, on a virtual clock that its waits
 * move forward. The input methods append to the queue; NextEvent takes from the front, spending
 * any leading delays against the caller's timeout before it hands over an event. With the queue
 * empty, an endless wait, a long run of zero timeouts or too much idle time ends in
 * ScriptExhausted.
 */
#include "machine/scripted_console.h"

#include <memory>

#include "machine/video.h"

namespace machine {

namespace {
constexpr int64_t SpinPolls = 1000000;
}  // namespace

void ScriptedConsole::Type(std::string_view text) {
  for (unsigned char c : text) Plain(c);
}

void ScriptedConsole::Extended(int code) {
  InputEvent e;
  e.ascii = 0;
  e.scan = static_cast<unsigned char>(code);
  Queue(e);
}

void ScriptedConsole::Plain(int code) {
  InputEvent e;
  e.ascii = static_cast<unsigned char>(code);
  Queue(e);
}

// One click queues two events, so Pending grows by two: the press, then a release at the same cell
// with no button down.
void ScriptedConsole::Click(int row, int col, bool right) {
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = right ? 2 : 1;
  e.pressed = e.buttons;
  Queue(e);
  e.buttons = 0;
  e.pressed = 0;
  Queue(e);
}

void ScriptedConsole::MoveMouse(int row, int col) {
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.row = row;
  e.col = col;
  Queue(e);
}

void ScriptedConsole::Wheel(int steps) {
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.wheel = steps;
  Queue(e);
}

void ScriptedConsole::StartScript() {
  queue_.clear();
  idleMs_ = 0;
  emptyPolls_ = 0;
}

void ScriptedConsole::Delay(int ms) {
  Item item;
  item.isDelay = true;
  item.delayMs = ms;
  queue_.push_back(item);
}

void ScriptedConsole::Queue(const InputEvent& event) {
  Item item;
  item.event = event;
  queue_.push_back(item);
}

void ScriptedConsole::Exhausted(const char* why) {
  throw ScriptExhausted(std::string(why) + "\n" + ScreenDump());
}

bool ScriptedConsole::ScreenShowed(std::string_view text) const {
  for (const auto& screen : screens_)
    if (screen.find(text) != std::string::npos) return true;
  return false;
}

bool ScriptedConsole::NextEvent(InputEvent& event, int timeoutMs) {
  if (recordScreens_ && VideoGeneration() != recordedGeneration_) {
    recordedGeneration_ = VideoGeneration();
    screens_.push_back(ScreenDump());
  }
  // Null when another kind of clock is installed: events still arrive, but waiting moves no time.
  auto* clock = dynamic_cast<VirtualClock*>(CurrentPlatform().clock.get());
  int64_t budget = timeoutMs < 0 ? INT64_MAX : timeoutMs;
  while (!queue_.empty() && queue_.front().isDelay) {
    Item& d = queue_.front();
    // A delay longer than the timeout is only shortened: 500 ms against a 200 ms wait leaves 300
    // for later calls. One of exactly 200 is used up, and the event behind it comes in this same
    // call.
    if (d.delayMs > budget) {
      d.delayMs -= static_cast<int>(budget);
      if (clock) clock->Advance(budget);
      return false;
    }
    budget -= d.delayMs;
    if (clock) clock->Advance(d.delayMs);
    queue_.pop_front();
  }
  if (queue_.empty()) {
    // A loop that only looks, never waiting, would spin for ever on an empty script. A pass that
    // looks for Esc at every record (a season of 30,000 plays a week) looks as often, but its
    // screen changes meanwhile.
    // The screen is dumped only when a run of looks is long: most programs look once and wait.
    // Until then what was written to it tells whether it moved on.
    if (timeoutMs == 0) {
      if (emptyPolls_++ == 0) {
        pollGeneration_ = VideoGeneration();
        pollScreen_.clear();
      }
      if (emptyPolls_ > SpinPolls) {
        const bool untouched = VideoGeneration() == pollGeneration_;
        std::string now = untouched ? std::string() : ScreenDump();
        // A screen not written to during the run proves a spin at once. One that was written to
        // must also match the dump from the run before, so redrawing the same picture takes at
        // least two runs to be caught.
        if (untouched || (!pollScreen_.empty() && now == pollScreen_)) {
          emptyPolls_ = 0;
          Exhausted("The program spins on input that the script does not provide.");
        }
        pollScreen_ = std::move(now);
        pollGeneration_ = VideoGeneration();
        // Restarts at 1, not 0: a zero would make the next look clear the dump just kept for
        // comparison.
        emptyPolls_ = 1;
      }
    }
    if (timeoutMs < 0) Exhausted("The program waits for input that the script does not provide.");
    if (timeoutMs > 0) emptyPolls_ = 0;
    if (clock) clock->Advance(timeoutMs);
    idleMs_ += timeoutMs;
    // Waits add up until an event is delivered: at the default limit, sixty waits of 10 seconds
    // pass and the next one throws.
    if (idleMs_ > idleLimitMs_) Exhausted("The program keeps polling for input the script does not provide.");
    return false;
  }
  idleMs_ = 0;
  emptyPolls_ = 0;
  event = queue_.front().event;
  queue_.pop_front();
  return true;
}

int BufferPrinter::Offer(unsigned char c) {
  ++offers;
  if (acceptLimit == 0) return 0x18;  // selected with an I/O error: not accepted
  // A negative limit is never counted down, so it never reaches the refusing zero.
  if (acceptLimit > 0) --acceptLimit;
  printed += static_cast<char>(c);
  return 0x90;
}

ScriptedMachine InstallScriptedPlatform() {
  auto console = std::make_unique<ScriptedConsole>();
  auto clock = std::make_unique<VirtualClock>();
  auto printer = std::make_unique<BufferPrinter>();
  // The raw pointers are taken before the moves below empty the owners; the platform owns the
  // objects afterwards.
  ScriptedMachine parts{console.get(), clock.get(), printer.get(), nullptr};
  Platform p;
  p.console = std::move(console);
  p.clock = std::move(clock);
  p.printer = std::move(printer);
  InstallPlatform(std::move(p));
  // Taken from the installed platform, because p is a local that ends with this function.
  parts.dos = &CurrentPlatform().dos;
  return parts;
}

}  // namespace machine
