/*
 * Makes league directories with the real program, steers it through its first start and a weekly
 * update, and edits the league's files directly. The screen steps take a PtyRig whose program is
 * already running, alternate a key with a wait for the text it should bring up, and return at the
 * first text that does not appear. InLeagueFiles and DraftOnFile work in the test's own process
 * through the data layer instead, so they belong before the program is started on the league.
 */
#include "testkit/e2e_league.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/table_fields.h"
#include "testkit/league_fixture.h"

namespace testkit {

std::string NewLeague(const TempDirectory& dir, const std::string& leagueName) {
  const std::string league = dir.path() + "/league";
  const std::string command = std::string(ZORVALE_BINARY_DIR) + "/zorvale --init " + league + " >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  if (!leagueName.empty()) {
    // Opening for both reading and writing keeps the file's contents, where out alone would empty
    // it. The name replaces the first bytes and the rest of the system file stays as --init wrote
    // it.
    std::fstream sys(league + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    sys.write(leagueName.data(), static_cast<std::streamsize>(leagueName.size()));
  }
  return league;
}

PtyOptions InLeague(const std::string& league, std::vector<std::string> args) {
  PtyOptions options;
  options.directory = league;
  options.args = std::move(args);
  return options;
}

::testing::AssertionResult CreateRosterAndShowMenu(PtyRig& rig) {
  auto ok = rig.WaitForText("The ZOR Will Now Create Your ZOR Roster");
  if (!ok) return ok;
  // Each key goes once its screen is drawn and still, as PostWeekAndReset sends its keys: under a
  // full parallel run, a Y sent the moment the question appeared was once never answered.
  rig.WaitForQuiet(80);
  rig.FunctionKey(10);
  ok = rig.WaitForText("Ready To Re-Index PLAYER FILE");
  if (!ok) return ok;
  rig.WaitForQuiet(80);
  rig.Type("Y");
  rig.Key(VTERM_KEY_ENTER);
  return rig.WaitForText("Select Option");
}

::testing::AssertionResult PostWeekAndReset(PtyRig& rig, int week) {
  // The result of the quiet wait is dropped: a program that is stuck shows up in the text wait
  // that follows, which also dumps the screen.
  const auto step = [&](auto send) {
    send();
    rig.WaitForQuiet(80);
  };
  step([&] { rig.FunctionKey(5); });
  auto ok = rig.WaitForText("You should make a backup of your ZOR files before updating.");
  if (!ok) return ok;
  step([&] { rig.FunctionKey(10); });
  // This prompt has the week in two digits, the main menu has it plain: for week 3 the waits look
  // for "Week 03" here and "Week 4" at the end.
  ok = rig.WaitForText("Ready to Update for Week " + ZeroPadded(week, 2));
  if (!ok) return ok;
  step([&] {
    rig.Type("Y");
    rig.Key(VTERM_KEY_ENTER);
  });
  ok = rig.WaitForText("You should now re-set your current week");
  if (!ok) return ok << " (a play that did not score asks first)";
  if (rig.ScreenHas("replace them with line-ups")) return ::testing::AssertionFailure() << "line-ups replaced\n" << rig.Dump();
  step([&] { rig.FunctionKey(10); });
  ok = rig.WaitForText("Re-Set Current Week");
  if (!ok) return ok;
  step([&] { rig.Key(VTERM_KEY_ENTER); });  // Yes is offered
  ok = rig.WaitForText("Select Option");
  if (!ok) return ok;
  return rig.WaitForText("Week " + std::to_string(week + 1));
}

::testing::AssertionResult NewLeagueWithRoster(const TempDirectory& dir, const std::string& leagueName,
                                               std::string& league) {
  league = NewLeague(dir, leagueName);
  // league is already set here, so the caller has the path even when a later step fails. Waiting
  // for the exit matters, as the caller goes on to open the same files.
  PtyRig first(InLeague(league, {"S"}));
  auto ok = CreateRosterAndShowMenu(first);
  if (!ok) return ok;
  first.Type("X");
  first.Key(VTERM_KEY_ENTER);
  return first.WaitForExit();
}

// The system file is opened by its bare name, so the working directory has to change first; it
// belongs to the whole process and is put back last. A failed open is recorded as a test failure,
// but fn still runs.
void InLeagueFiles(const std::string& league, const std::function<void()>& fn) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(league);
  SetUpFileDefinitions();
  EXPECT_EQ(OpenSystemFile("SYSTEMP.DAT").code, 0);
  for (int i = 1; i <= FileDefinitions[PlayersFile].indexCount; ++i) EXPECT_EQ(OpenIndex(PlayersFile, i, true).code, 0) << i;
  fn();
  CloseEveryTable();
  CloseSystemFile();
  std::filesystem::current_path(previous);
}

::testing::AssertionResult DraftOnFile(const std::string& name, int positionNo, int franchise, int week, bool starter) {
  std::string key, base;
  int32_t baseNo = 0;
  // The key is the base week, the name filled to 20 characters and the position in two digits:
  // "Elway John" gets ten blanks, and position 1 ends the key with "01".
  FileResult step = FindKey(PlayersFile, PlayersByWeekName, std::string(BaseWeek) + PadRight(name, 20) + TwoDigits(positionNo), key, baseNo);
  if (step) step = ReadRecord(PlayersFile, baseNo, base);
  if (!step) return ::testing::AssertionFailure() << name << " is not in the roster (" << step.code << ")";
  std::string held = base;
  PutField(held, PlayersFile, PlayerStatusField, "1");
  // Both key sets are needed: an index entry that depends on the status has to be found by its old
  // key before it can take the new one.
  KeyArray before, after;
  BuildKeys(PlayersFile, before, base);
  BuildKeys(PlayersFile, after, held);
  step = WriteRecord(PlayersFile, baseNo, held);
  if (step) step = ChangeKeys(PlayersFile, before, after, baseNo);
  if (!step) return ::testing::AssertionFailure() << "holding " << name << ": error " << step.code;
  // Copied from the held record, so status "1" carries over. The franchise goes into this weekly
  // record alone; the base record keeps its own field.
  std::string weekly = held;
  PutField(weekly, PlayersFile, PlayerFranchiseField, TwoDigits(franchise));
  PutField(weekly, PlayersFile, PlayerWeekField, TwoDigits(week));
  PutField(weekly, PlayersFile, PlayerPointsField, "0");
  PutField(weekly, PlayersFile, PlayerSuffixField, NewRandomSuffix());
  PutField(weekly, PlayersFile, PlayerStarterField, starter ? "1" : "0");
  if (AddRecord(PlayersFile, weekly) == 0) return ::testing::AssertionFailure() << "adding " << name << "'s week";
  return ::testing::AssertionSuccess();
}

}  // namespace testkit
