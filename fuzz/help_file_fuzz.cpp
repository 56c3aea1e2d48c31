// The help table and its index from outside: the first two bytes give the length of the table's
// bytes, the rest is the index. Showing a screen of help (and paging through it) never fails,
// whatever the files hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "data/file_definitions.h"
#include "fuzz_league.h"
#include "machine/keys.h"
#include "machine/scripted_console.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/windows.h"
#include "views/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const fuzzleague::InLeague inLeague;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
  fuzzleague::WriteFile("HELPFILE.DAT", bytes.substr(2, split));
  fuzzleague::WriteFile("HELPFILE.I01", bytes.substr(2 + split));
  machine::ScriptedConsole& console = fuzzleague::NewScript();
  static const bool started = [] {
    TheLeague = League{};
    SetColourScheme();
    InitMouse();
    SetUpFileDefinitions();
    return true;
  }();
  (void)started;
  // A run cut short by the script leaves its windows: the next starts with none.
  ResetWindows();
  for (int k = 0; k < 3; ++k) console.Extended(KeyPgDn);
  console.Plain(KeyEscape);
  try {
    ShowHelp("MAINMENU", 10, 0);
  } catch (const machine::ScriptExhausted&) {
    // A box waiting for F10: the help showed what it could.
  }
  CloseEveryTable();
  return 0;
}
