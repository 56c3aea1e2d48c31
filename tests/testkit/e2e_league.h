// League directories and first-start steps for the end-to-end tests of the real binary.
#pragma once
#include <gtest/gtest.h>

#include <functional>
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
// NewLeague, then a first start that builds the roster indexes and ends at once: a league whose
// files a test can fill through the file layer before it starts the program.
::testing::AssertionResult NewLeagueWithRoster(const TempDirectory& dir, const std::string& leagueName,
                                               std::string& league);

// In the weekly update's play window of the week: F5 through the backup advice and "Ready to
// Update", every play scored and no line-ups replaced, then the re-set (Yes, as offered) to the
// main menu of the next week.
::testing::AssertionResult PostWeekAndReset(PtyRig& rig, int week);
// Runs fn in the league directory (as the working directory) with the file definitions set up,
// SYSTEMP.DAT open and every PLAYERS index open; closes all of them afterwards.
void InLeagueFiles(const std::string& league, const std::function<void()>& fn);
// Inside InLeagueFiles: gives the delivered player (stored name, position number) to the
// franchise as draft night does: his base record held, and a weekly record of the week with no
// points, starting or benched.
::testing::AssertionResult DraftOnFile(const std::string& name, int positionNo, int franchise, int week,
                                       bool starter = false);

}  // namespace testkit
