// The scripted platform with the screen toolkit's own state back at its start: no windows, colour
// tables, no mouse, an empty message flag.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/colours.h"
#include "ui/input.h"
#include "base/league_state.h"
#include "machine/platform.h"
#include "machine/video.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "testkit/screen_toolkit.h"
#include "testkit/scripted.h"

namespace screentest {

class ScreenTest : public testkit::ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    testkit::ResetSharedState();
  }
  void TearDown() override { testkit::ResetSharedState(); }
};

// Every cell of the screen, to compare whole screens.
inline std::vector<ScreenCell> Snapshot() {
  std::vector<ScreenCell> cells;
  SaveRegion(1, 1, ScreenHeight, ScreenWidth, cells);
  return cells;
}

// A screen with something on every row in several attributes, so that a restore shows.
inline void PaintPattern() {
  for (int r = 1; r <= ScreenHeight; ++r) {
    std::string line;
    for (int c = 0; c < ScreenWidth; ++c) line += static_cast<char>('A' + (r * 7 + c) % 26);
    WriteText(line, r, 1, (r * 16 + r) & 0x7f);
  }
}

// Runs the function at every wait for input (before the screen is presented), while set.
inline std::function<void()>& OnWait() {
  static std::function<void()> hook;
  static const bool added = [] {
    machine::AddBeforeWaitHook([] {
      if (hook) hook();
    });
    return true;
  }();
  (void)added;
  return hook;
}

inline std::string Chars(unsigned char c, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(c)); }

}  // namespace screentest
