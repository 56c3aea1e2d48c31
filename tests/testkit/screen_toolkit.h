// The shared state back at its start, for fixtures on the scripted platform.
#pragma once

namespace testkit {

// A fresh league, screen toolkit and report writer (one assignment each), then the colour tables
// of no monitor setting and the mouse looked for, as start-up does. Every fixture that touches
// the shared state calls it in SetUp (and TearDown, so that nothing leaks into the next test).
void ResetSharedState();

}  // namespace testkit
