/*
 * Replaces the shared globals with new objects, then sets up colours and mouse on that clean
 * state.
 */
#include "testkit/screen_toolkit.h"

#include "base/league_state.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/report_output.h"
#include "ui/toolkit.h"

namespace testkit {

void ResetSharedState() {
  TheLeague = League{};
  TheToolkit = Toolkit{};
  TheReport = ReportWriter{};
  SetColourScheme();
  InitMouse();
}

}  // namespace testkit
