// The screen toolkit's own state back at its start, for fixtures on the scripted platform.
#pragma once

namespace testkit {

// No windows, the colour tables of no monitor setting, the mouse looked for again, no message
// shown, no help display.
void ResetScreenToolkit();

}  // namespace testkit
