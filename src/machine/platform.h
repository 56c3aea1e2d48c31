// The seam between the program and the machine it runs on. The program sees video memory, a
// keyboard buffer, a mouse driver, a clock, DOS services and a printer port; the stand-ins below
// supply them, once installed at start-up: a terminal in real use, a script in tests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace machine {

// One input event from the console.
struct InputEvent {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  // Key: a plain character (ascii != 0) or an extended key (ascii 0, scan = extended code).
  unsigned char ascii = 0;
  unsigned char scan = 0;
  // Mouse: the text cell under the pointer (1-based), the buttons held after the event
  // (bit 0 left, bit 1 right), buttons pressed by this event, and wheel steps (-1 up, +1 down).
  int row = 0;
  int col = 0;
  int buttons = 0;
  int pressed = 0;
  int wheel = 0;
};

// Presents the screen and delivers input.
class Console {
 public:
  virtual ~Console() = default;
  // Shows video memory (or the graphics frame while a graphics mode is on): only what changed.
  virtual void Present() = 0;
  // Waits up to timeoutMs for one event (0: just look; negative: until one comes).
  virtual bool NextEvent(InputEvent& event, int timeoutMs) = 0;
  virtual void Bell() = 0;
  // True when pointer input can arrive.
  virtual bool MouseAvailable() = 0;
  // The display adapter code the machine reports (7 colour, 6 monochrome, ...).
  virtual int AdapterCode() = 0;
  // True when the resident Hercules graphics driver answers.
  virtual bool HerculesDriverResident() { return false; }
  // Puts the terminal back as it was found.
  virtual void Shutdown() {}
};

// Ticks and time of day.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, never going back.
  virtual int64_t Milliseconds() = 0;
  // Seconds since midnight, local time.
  virtual double SecondsOfDay() = 0;
  // Lets time pass (the real clock sleeps, the virtual one just advances).
  virtual void Sleep(int ms) = 0;
};

struct PrintedDrawing;

// What a printer does with a picture handed over as shapes.
enum class DrawingOffer {
  Taken,      // it prints the shapes (a PDF job)
  BytesOnly,  // it takes the printer's own bytes only: send the picture's raster instead
  Refused     // it cannot print now (the printer-not-ready case)
};

// The printer port: offers one character, answers the BIOS status byte.
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual int Offer(unsigned char c) = 0;
  // Ends a print job (a piped command gets its end of file, a PDF job is made and sent). False
  // when the job could not be delivered: it is kept, for another EndJob or CancelJob.
  virtual bool EndJob() { return true; }
  // Drops what the current job holds.
  virtual void CancelJob() {}
  // The name of the job being made (until it ends or is dropped).
  virtual void SetJobTitle(std::string) {}
  // Why the last character or job was refused; empty when unknown.
  virtual std::string Problem() const { return ""; }
  // Where the last job went, when there is something to tell.
  virtual std::string Delivery() const { return ""; }
  // A picture as shapes, printed where the next character would be.
  virtual DrawingOffer OfferDrawing(const PrintedDrawing&) { return DrawingOffer::BytesOnly; }
};

// Values a test platform can set for the DOS services; the real ones read the system.
struct DosSettings {
  // Free bytes per drive letter A-Z; negative means "ask the file system".
  int64_t diskFree[26];
  // Free memory in bytes; negative means "ask the system".
  int64_t freeMemory = -1;
  int dosVersion = 622;
  DosSettings() { for (auto& d : diskFree) d = -1; }
};

struct Platform {
  std::unique_ptr<Console> console;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<PrinterSink> printer;
  DosSettings dos;
};

// Installs the platform (replacing any earlier one) and resets the machine's state: video memory
// blank, keyboard buffer empty, mouse reset, adapter detection to run again.
void InstallPlatform(Platform platform);
Platform& CurrentPlatform();
bool PlatformInstalled();

// Shows the screen now if enough time has passed since the last time (long loops call it so that
// progress bars move); Present() is always called before the program waits for input.
void RefreshScreen(bool force = false);

// Waits for console input up to timeoutMs (negative: until some arrives), after presenting the
// screen and running the before-wait hooks. Keys go to the keyboard buffer, pointer events to the
// mouse driver. Returns true when an event arrived.
bool WaitForInput(int timeoutMs);
// Takes every event already waiting, without waiting.
void PollInput();
// Hooks run before the program waits for input (the data layer writes its index blocks there).
void AddBeforeWaitHook(std::function<void()> hook);

// The platform of a real run: the terminal console, system clock, printer sink of the settings.
// Defined with the terminal console.
Platform MakeTerminalPlatform();
// False, with the reason, when standard input and output are not a terminal the console can use.
bool TerminalUsable(std::string& reason);

}  // namespace machine
