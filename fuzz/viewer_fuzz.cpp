// A report file from outside in the viewer: any bytes are shown, paged, searched and left, with
// the keys the input's first byte picks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "fuzz_league.h"
#include "machine/keys.h"
#include "machine/scripted_console.h"
#include "ui/colours.h"
#include "ui/file_viewer.h"
#include "ui/input.h"
#include "ui/windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const fuzzleague::InLeague inLeague;
  // The first byte picks the keys pressed, the rest is the report file.
  const uint8_t keys = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzleague::WriteFile("REPORT.PRN", file);
  machine::ScriptedConsole& console = fuzzleague::NewScript();
  static const bool started = [] {
    TheLeague = League{};
    SetColourScheme();
    InitMouse();
    return true;
  }();
  (void)started;
  // A run cut short by the script leaves its windows: the next starts with none.
  ResetWindows();
  const int pageKeys[] = {KeyPgDn, KeyEnd, KeyRight, KeyPgUp, KeyHome, KeyDown};
  for (int k = 0; k < 6; ++k)
    if (keys & (1 << k)) console.Extended(pageKeys[k]);
  if (keys & 0x40) {
    console.Extended(KeyF3);
    console.Type(file.empty() ? "A" : std::string(1, char(file[file.size() / 2] | 0x40)));
    console.Plain(13);
    console.Plain(KeyEscape);
  }
  console.Plain(KeyEscape);
  try {
    // A small window: every path of the viewer, a third of the lines to fill.
    (void)ViewFile("REPORT.PRN", 40, 8, 0x17);
  } catch (const machine::ScriptExhausted&) {
    // A note waiting for a key: the viewer showed what it could.
  }
  return 0;
}
