/*
 * Runs the three CSV commands, each in the same order: open the league, hand the work to an import
 * or export function, then print what that function put in its result. A failure at either step
 * goes through Fail, whose return value of 1 becomes the exit status. Problems that did not stop
 * the work, such as players not found or rows skipped, are printed on standard output and the
 * status stays 0.
 */
#include "app/csv_commands.h"

#include <cstdio>
#include <vector>

#include "app/league_opened.h"
#include "base/league_state.h"
#include "base/text.h"
#include "data/csv_file.h"
#include "data/plays_csv.h"
#include "data/tables_csv.h"
#include "roster/roster_csv.h"

namespace {

// Each line of the message on its own line.
int Fail(const std::string& message) {
  // Cuts the message at each newline so that every piece gets the program's prefix: "a\nb" prints
  // two lines. The last piece has no newline after it and ends the loop.
  size_t at = 0;
  for (;;) {
    const size_t end = message.find('\n', at);
    std::fprintf(stderr, "zorvale: %s\n", message.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
    if (end == std::string::npos) return 1;
    at = end + 1;
  }
}

}  // namespace

int ImportPlaysCommand(const std::string& csvPath, const std::string& week, bool replace) {
  const std::string w = TrimText(week);
  // At most two digits get as far as std::stoi, so it cannot throw; "07" passes and becomes 7,
  // which makes the file PLAY.7. The range in the message is fixed text and must follow
  // LastSeasonWeek if that changes.
  if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) < 1 ||
      std::stoi(w) > LastSeasonWeek)
    return Fail("the week must be a number from 1 to 17, not '" + week + "'");
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  PlaysImport result;
  if (!ImportPlays(csvPath, std::stoi(w), replace, result, error)) return Fail(error + "\nno update file was written");
  for (const std::string& s : result.notFound) std::printf("zorvale: not in the league: %s\n", Cp437ToUtf8(s).c_str());
  if (!result.note.empty()) std::printf("zorvale: %s\n", result.note.c_str());
  // Left without a newline, because one of the branches below may add to the same line.
  std::printf("zorvale: %d plays written to PLAY.%d, for Update Weekly Scoring in week %d", result.plays, std::stoi(w),
              std::stoi(w));
  if (!result.byType.empty()) {
    // An nflverse week: what was written, type by type.
    std::string types;
    // The count goes before the name: the pairs (a, 3) and (b, 2) give "3 a, 2 b".
    for (const auto& [name, n] : result.byType) types += (types.empty() ? "" : ", ") + std::to_string(n) + " " + name;
    std::printf(": %s", types.c_str());
    if (!result.notFound.empty()) std::printf("; %zu players not in the league", result.notFound.size());
  } else if (!result.notFound.empty()) {
    std::printf(" (%zu of them for players the league does not have)", result.notFound.size());
  }
  std::printf("\n");
  return 0;
}

int ImportRosterCommand(const std::string& csvPath) {
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  RosterImport result;
  if (!ImportRoster(csvPath, result, error)) return Fail(error);
  for (const std::string& s : result.skipped)
    std::printf("zorvale: already in the league, skipped: %s\n", Cp437ToUtf8(s).c_str());
  for (const std::string& s : result.left) std::printf("zorvale: not taken: %s\n", s.c_str());
  for (const std::string& s : result.notes) std::printf("zorvale: %s\n", s.c_str());
  // The summary is built in pieces: added and skipped are shown even when zero, the other counts
  // only when there is something to report.
  std::printf("zorvale: %d players added, %zu skipped", result.added, result.skipped.size());
  if (!result.left.empty()) std::printf(", %zu not taken", result.left.size());
  if (result.passedOver > 0)
    std::printf(" (%d rows of other seasons, other positions or not active passed over)", result.passedOver);
  std::printf("\n");
  return 0;
}

int ExportCommand(const std::string& dir) {
  LeagueOpened league;
  std::string error;
  if (!league.Open(error)) return Fail(error);
  std::vector<std::string> written;
  if (!ExportLeague(dir, written, error)) return Fail(error);
  // Written without the program's prefix, one name to a line.
  for (const std::string& f : written) std::printf("%s\n", f.c_str());
  return 0;
}
