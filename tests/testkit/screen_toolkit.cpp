#include "testkit/screen_toolkit.h"

#include "shell/colours.h"
#include "shell/input.h"
#include "shell/league_state.h"
#include "shell/menus.h"
#include "shell/messages.h"
#include "shell/windows.h"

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
