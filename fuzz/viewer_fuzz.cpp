// A report file from outside in the viewer: any bytes are shown, paged, searched and left.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzleague::InLeague inLeague;
  fuzzleague::WriteFile("REPORT.PRN", std::string_view(reinterpret_cast<const char*>(data), size));
  machine::ScriptedMachine m = machine::InstallScriptedPlatform();
  TheLeague = League{};
  SetColourScheme();
  InitMouse();
  for (int key : {KeyPgDn, KeyEnd, KeyRight, KeyPgUp, KeyHome}) m.console->Extended(key);
  m.console->Extended(KeyF3);
  m.console->Type(size > 0 ? std::string(1, char(data[size / 2] | 0x40)) : "A");
  m.console->Plain(13);
  m.console->Plain(KeyEscape);
  m.console->Plain(KeyEscape);
  try {
    (void)ViewFile("REPORT.PRN", 78, 22, 0x17);
  } catch (const machine::ScriptExhausted&) {
    // A note waiting for a key: the viewer showed what it could.
  }
  return 0;
}
