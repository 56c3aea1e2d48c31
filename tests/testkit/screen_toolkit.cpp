#include "testkit/screen_toolkit.h"

#include "ui/colours.h"
#include "ui/input.h"
#include "base/league_state.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace testkit {

void ResetScreenToolkit() {
  ResetWindows();
  MonitorSetting = "";
  SetColourScheme();
  InitMouse();
  MessageShown = false;
  HelpHook = nullptr;
}

}  // namespace testkit
