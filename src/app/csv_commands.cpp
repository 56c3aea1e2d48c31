/*
 * Runs the CSV commands: each opens the league, hands the work to an import or export function and
 * turns the result into printed lines and an exit status. The LeagueOpened is a local of the
 * command, so the system file stays open throughout the work and is closed on every return,
 * failures included.
 */
#include "app/csv_commands.h"

#include <cstdio>
#include <vector>

#include "app/league_opened.h"
#include "base/league_state.h"
#include "base/text.h"
#include "data/plays_csv.h"
#include "data/tables_csv.h"
#include "roster/roster_csv.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "zorvale: %s\n", message.c_str());
  return 1;
}

}  // namespace

int ImportPlaysCommand(const std::string& csvPath, const std::string& week) {
  const std::string w = TrimText(week);
  // The length and digit tests must come before std::stoi, which throws on text without a number.
  // "07" passes as week 7; "00" has only digits but is refused as less than 1.
  if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) < 1 ||
      std::stoi(w) > LastSeasonWeek)
    return Fail("the week must be a number from 1 to 17, not '" + week + "'");
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  int plays = 0;
  if (!ImportPlays(csvPath, std::stoi(w), plays, error)) return Fail(error + "; no update file was written");
  std::printf("zorvale: %d plays written to PLAY.%d, for Update Weekly Scoring in week %d\n", plays, std::stoi(w),
              std::stoi(w));
  return 0;
}

int ImportRosterCommand(const std::string& csvPath) {
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  RosterImport result;
  if (!ImportRoster(csvPath, result, error)) return Fail(error);
  // Skipped players are listed but are no failure: the exit status is still 0.
  for (const std::string& s : result.skipped) std::printf("zorvale: already in the league, skipped: %s\n", s.c_str());
  std::printf("zorvale: %d players added, %zu skipped\n", result.added, result.skipped.size());
  return 0;
}

int ExportCommand(const std::string& dir) {
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  std::vector<std::string> written;
  if (!ExportLeague(dir, written, error)) return Fail(error);
  for (const std::string& f : written) std::printf("%s\n", f.c_str());
  return 0;
}
