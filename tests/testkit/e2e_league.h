// League directories and first-start steps for the end-to-end tests of the real binary.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace testkit {

// zorvale --init into DIR/league; a non-empty name is written into the league's SYSTEMP.DAT so
// that every main-menu choice is open.
std::string NewLeague(const TempDirectory& dir, const std::string& leagueName = "");
// Options that run the program in the league directory with the given command line.
PtyOptions InLeague(const std::string& league, std::vector<std::string> args = {});
// The first start's roster notice, the rebuild question answered Yes, then the main menu.
::testing::AssertionResult CreateRosterAndShowMenu(PtyRig& rig);

}  // namespace testkit
