/*
 * Gathers the league's standings, playoffs, players, plays and chart into one LeagueSite, has
 * SiteFiles turn it into files, and puts the finished folder in the target's place.
 * PublishLeagueSite does the work; PublishLeaguePages reaches it without asking anything,
 * PublishFromReports and OfferPublishing with windows and messages. The week comes from the global
 * TheReports.week, which must be set before gathering starts. Files are written and synced in a
 * sibling work folder first, so an earlier site stays untouched until the new one is complete.
 */
#include "reports/league_site.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/text.h"
#include "data/file_definitions.h"
#include "data/schedule.h"
#include "reports/chart/chart_settings.h"
#include "reports/chart/gfn_font.h"
#include "reports/print_framework.h"
#include "reports/report_records.h"
#include "data/table_in_use.h"
#include "reports/season_tables.h"
#include "reports/site_model.h"
#include "reports/standings.h"
#include "reports/weekly_reports.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

namespace fs = std::filesystem;

// league.json's first field: a folder holding it is an earlier publication.
constexpr std::string_view SiteMark = "\"schema\": \"zorvale-league\"";

SitePlayer PlayerOf(const std::string& record) {
  return {Field(record, PlayersFile, PlayerNameField), Field(record, PlayersFile, PlayerCodeField),
          Field(record, PlayersFile, PlayerTeamField), FieldNumber(record, PlayersFile, PlayerPointsField)};
}

std::vector<SitePlayer> PlayersOf(const std::vector<std::string>& records) {
  std::vector<SitePlayer> out;
  for (const std::string& r : records) out.push_back(PlayerOf(r));
  return out;
}

// The values are matched by position, so their order must follow the fields of SiteStanding. The
// percentage goes over as whole thousandths.
SiteStanding StandingOf(const FranchiseTotal& t) {
  return {t.franchiseNo, t.wins, t.losses, t.ties, StandingsThousandths(t.percentage), t.seasonStarting, t.pointsAgainst};
}

// A number outside 1..PlayTypeCount gives an empty name instead of an index beyond the table.
std::string PlayTypeName(int type) {
  return type >= 1 && type <= PlayTypeCount ? TrimText(TheLeague.PlayTypeNames[size_t(type)]) : "";
}

// The games of a week's schedule line with the points of the totals (0 for weeks not loaded).
std::vector<SiteGame> GamesOf(const std::string& line, const FranchiseTotals& byNumber, int week) {
  std::vector<SiteGame> games;
  // Entry 0 is unused, so the last franchise number is one less than the size.
  const int n = static_cast<int>(byNumber.size()) - 1;
  // Four characters a game, home then away: "03110207" is 3 against 11 and 2 against 7. A shorter
  // remainder is ignored.
  for (size_t g = 0; g + 4 <= line.size(); g += 4) {
    SiteGame game{static_cast<int>(TextValue(line.substr(g, 2))), static_cast<int>(TextValue(line.substr(g + 2, 2)))};
    // Drops games with a number that is no franchise, which would also index outside the totals
    // below.
    if (game.home < 1 || game.home > n || game.away < 1 || game.away > n) continue;
    // Indexing by franchise number works because the caller has sorted the totals in that order.
    game.homePoints = byNumber[size_t(game.home)].weekStarting[size_t(week)];
    game.awayPoints = byNumber[size_t(game.away)].weekStarting[size_t(week)];
    games.push_back(game);
  }
  return games;
}

// Each played week's scoring plays by franchise, read as the scoring plays report reads them.
void GatherPlays(LeagueSite& site) {
  // LoadWeekPlays is given no week and takes it from TheReports.week, so the global is changed for
  // each week and put back at the end. An early return added in between would leave the reports on
  // the wrong week.
  const Week reportWeek = TheReports.week;
  for (SiteWeek& w : site.weeks) {
    TheReports.week = Week{w.week};
    WeekPlayTable table;
    LoadWeekPlays(table);
    for (size_t f = 1; f < w.sides.size() && f < table.plays.size(); ++f)
      for (const WeekPlayEntry& e : table.plays[f])
        w.sides[f].plays.push_back({e.playerName, e.positionCode, PlayTypeName(e.playTypeNo), e.yards, e.points});
  }
  TheReports.week = reportWeek;
}

void GatherStandings(LeagueSite& site, const FranchiseTotals& totals, const WeekPairings& schedule) {
  // A copy, because both computations below rework the list while the caller's totals must stay as
  // they are.
  FranchiseTotals standings = totals;
  ComputeStandings(standings, schedule, site.week);
  // Copied out before the division computation reuses the same list. The order found here is the
  // order shown.
  for (size_t k = 1; k < standings.size(); ++k) site.standings.push_back(StandingOf(standings[k]));
  ComputeDivisionStandings(standings, schedule, site.week);
  for (int d = 1; d <= DivisionCount; ++d) {
    SiteDivision division{d, TrimText(TheLeague.DivisionNames[size_t(d)]), {}};
    for (size_t k = 1; k < standings.size(); ++k)
      if (standings[k].division == d) division.standings.push_back(StandingOf(standings[k]));
    // A division without franchises is left out.
    if (!division.standings.empty()) site.divisions.push_back(std::move(division));
  }
}

void GatherPlayoffs(LeagueSite& site, const FranchiseTotals& totals, const WeekPairings& schedule) {
  FranchiseTotals seeds = totals;
  const PlayoffDraw draw = PlayoffPairings(seeds, schedule);
  site.playoffWeeks = draw.playoffWeeks;
  site.regularSeasonEnd = draw.regularSeasonEnd;
  // Three rounds at most. With the regular season ending in week 14, round 2 is played in week 16,
  // and the round whose number equals playoffWeeks is marked as the last.
  for (int r = 1; r <= draw.playoffWeeks && r <= 3; ++r) {
    SiteRound round{r, draw.regularSeasonEnd + r, r == draw.playoffWeeks, {}};
    const std::string& games = draw.rounds[size_t(r)];
    for (size_t g = 0; g + 4 <= games.size(); g += 4) {
      // The draw's digits are seeds, not franchise numbers as in the weekly schedule, so each goes
      // through SeedFranchise before points are looked up.
      SiteGame game{SeedFranchise(draw, static_cast<int>(TextValue(games.substr(g, 2)))),
                    SeedFranchise(draw, static_cast<int>(TextValue(games.substr(g + 2, 2))))};
      game.homePoints = FranchiseWeekPoints(game.home, round.week);
      game.awayPoints = FranchiseWeekPoints(game.away, round.week);
      round.games.push_back(game);
    }
    if (!round.games.empty()) site.rounds.push_back(std::move(round));
  }
}

void GatherPlayers(LeagueSite& site) {
  // Covers the orders the lookups below read by; it stays in use until the function returns.
  const TableInUse players(PlayersFile, DataAnd({PlayersByRosterPosition, PlayersByLineUpPosition, PlayersByStatusName}));
  const std::string week = TwoDigits(site.week);
  for (size_t f = 1; f < site.franchises.size(); ++f) {
    SiteFranchise& fr = site.franchises[f];
    fr.roster = PlayersOf(RecordsWithPrefix(PlayersFile, PlayersByRosterPosition, week + ActiveStatus + TwoDigits(fr.number)));
    fr.injured = PlayersOf(RecordsWithPrefix(PlayersFile, PlayersByRosterPosition, week + InjuredStatus + TwoDigits(fr.number)));
  }
  for (SiteWeek& w : site.weeks) {
    // As long as the franchise list, with entry 0 unused, so a franchise number indexes both.
    w.sides.assign(site.franchises.size(), {});
    for (size_t f = 1; f < site.franchises.size(); ++f) {
      const WeekLineUp lineUp = FranchiseLineUp(Week{w.week}, static_cast<int>(f));
      w.sides[f].starters = PlayersOf(lineUp.starters);
      w.sides[f].bench = PlayersOf(lineUp.others);
    }
  }
  for (const std::string& r : WaivedPlayers())
    site.waivers.push_back({PlayerOf(r), FieldNumber(r, PlayersFile, PlayerWaivedByField),
                            FieldNumber(r, PlayersFile, PlayerActionWeekField)});
  // Asked week by week up to the report week, so the entries stand in week order.
  for (int w = 1; w <= site.week; ++w)
    for (const std::string& r : InjuredReservePlayers(w))
      site.injuredReserve.push_back({PlayerOf(r), FieldNumber(r, PlayersFile, PlayerFranchiseField),
                                     FieldNumber(r, PlayersFile, PlayerActionWeekField)});
  const TableInUse plays(PlaysFile, DataAnd({PlaysByPlayer}));
  std::vector<Scorer> scorers;
  // Leaves the scorers empty but everything gathered above intact. Steps that do not depend on the
  // plays table must stay above this line.
  if (!plays || !CollectScorers(scorers)) return;
  for (int p = 1; p <= PositionCount; ++p) {
    SiteScorers of{TrimText(TheLeague.PositionTitles[size_t(p)]), {}};
    for (const Scorer& s : TopTwentyOf(scorers, p)) of.players.push_back({s.name, TrimText(TheLeague.PositionCodes[size_t(p)]), s.nflTeam, static_cast<int>(s.points)});
    if (!of.players.empty()) site.scorers.push_back(std::move(of));
  }
}

LeagueSite GatherSite(const FranchiseTotals& totals) {
  LeagueSite site;
  site.leagueName = TrimText(TheLeague.LeagueName);
  site.season = TheLeague.SeasonYear + " Season";
  site.week = TheReports.week.number;
  WeekPairings schedule;
  ReadSchedule(TheLeague.FranchiseNames, schedule);
  FranchiseTotals byNumber = totals;
  // Sorted by number, so that entry f is franchise f here and in GamesOf.
  SortTotals(byNumber, TotalsKey::Franchise, false);
  site.franchises.resize(byNumber.size());
  for (size_t f = 1; f < byNumber.size(); ++f) {
    SiteFranchise& fr = site.franchises[f];
    fr.number = static_cast<int>(f);
    fr.name = FranchiseName(fr.number);
    fr.division = byNumber[f].division;
    for (int w = 1; w <= LastSeasonWeek; ++w) {
      fr.starting[size_t(w)] = byNumber[f].weekStarting[size_t(w)];
      fr.nonStarting[size_t(w)] = byNumber[f].weekNonStarting[size_t(w)];
      fr.opponents[size_t(w)] = OpponentNumber(schedule, w, fr.number);
    }
  }
  // Must come before the gathering of players and plays, which fill in the weeks listed here.
  for (int w = 1; w <= site.week; ++w) site.weeks.push_back({w, GamesOf(schedule[size_t(w)], byNumber, w), {}});
  GatherStandings(site, totals, schedule);
  GatherPlayoffs(site, totals, schedule);
  // Goes before GatherPlays: it sizes each week's sides, and without them the plays would find no
  // place and be dropped.
  GatherPlayers(site);
  GatherPlays(site);
  FranchiseTotals graph = totals;
  site.graph = StandingsRequest(graph);
  if (!CurrentFont().loaded) (void)ChartInit();  // the graph's geometry needs the font; no graph is shown here
  site.charts = StandingsChartGeometry(site.graph);
  return site;
}

std::string Reason(int e) { return std::strerror(e); }

// Writes the file and forces it onto the disk, so that the rename never puts a folder of
// unwritten files in place.
bool WriteDurably(const fs::path& path, const std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + path.string() + ": " + Reason(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // One write may take fewer bytes than asked; the loop continues from done until all are out.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted by a signal before anything was written: the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, since the loop would otherwise make no progress.
    if (n <= 0) {
      error = "cannot write " + path.string() + ": " + Reason(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot write " + path.string() + ": " + Reason(errno);
    return false;
  }
  return true;
}

// Syncing a file does not secure its name in the folder; that takes an fsync of the folder itself.
bool SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A folder the pages may replace: an empty one, or an earlier publication.
bool MayReplace(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_empty(dir, ec) && !ec) return true;
  std::ifstream json(dir / "league.json");
  // The mark must stand within the first 200 bytes of league.json. If the file is missing, the
  // buffer stays zeros, the mark is not found and the folder is refused.
  std::string head(200, '\0');
  json.read(head.data(), static_cast<std::streamsize>(head.size()));
  return head.find(SiteMark) != std::string::npos;
}

// Puts the finished folder in the place of dir in one step: swapped with the earlier site (then
// removed), or renamed where there was none.
bool PutInPlace(const fs::path& finished, const fs::path& dir, bool replacing, std::string& error) {
  if (!replacing) {
    if (::rename(finished.c_str(), dir.c_str()) == 0) return true;
    error = "cannot rename " + finished.string() + " to " + dir.string() + ": " + Reason(errno);
    return false;
  }
  std::error_code ec;
  // The swap is one step, so the target name exists throughout. Afterwards the work folder's name
  // holds the earlier site, which is why it is the one removed.
  if (::renameat2(AT_FDCWD, finished.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(finished, ec);  // the earlier site; a leftover is removed by the next publication
    return true;
  }
  // These two mean that the swap itself is not supported, and lead to the two renames below; any
  // other error is final.
  if (errno != EINVAL && errno != ENOSYS) {
    error = "cannot put the pages in place of " + dir.string() + ": " + Reason(errno);
    return false;
  }
  // A file system that cannot swap two names: the earlier site goes aside first, so that a kill
  // between the two renames leaves it whole there.
  const fs::path aside = dir.parent_path() / ("." + dir.filename().string() + ".previous");
  fs::remove_all(aside, ec);
  // The second rename runs only if the first succeeded.
  if (::rename(dir.c_str(), aside.c_str()) != 0 || ::rename(finished.c_str(), dir.c_str()) != 0) {
    // The text is built before the calls below can change errno.
    error = "cannot put the pages in place of " + dir.string() + ": " + Reason(errno);
    // The target is missing when the second rename failed, so the earlier site gets its name back.
    if (!fs::exists(dir, ec)) ::rename(aside.c_str(), dir.c_str());
    return false;
  }
  fs::remove_all(aside, ec);
  return true;
}

}  // namespace

// TheReports.week must hold the week to publish. The target is checked completely before anything
// is written, and its parent folder must already exist.
bool PublishLeagueSite(const std::string& target, const FranchiseTotals& totals, std::string& error) {
  std::error_code ec;
  const fs::path dir = fs::absolute(fs::path(target), ec).lexically_normal();
  // A name ending in a slash, such as "pages/", has an empty last part and is refused; the work
  // folder's name is built from that part.
  if (ec || target.empty() || dir.filename().empty()) {
    error = "'" + target + "' is not a folder name";
    return false;
  }
  const bool replacing = fs::exists(dir, ec);
  if (replacing && !fs::is_directory(dir, ec)) {
    error = dir.string() + " is not a folder";
    return false;
  }
  if (replacing && !MayReplace(dir)) {
    error = dir.string() + " holds other files than league pages; choose an empty or new folder";
    return false;
  }
  if (!fs::is_directory(dir.parent_path(), ec)) {
    error = "the folder " + dir.parent_path().string() + " does not exist";
    return false;
  }
  // A sibling of the target, so that the final rename stays within one parent folder: "pages" is
  // prepared in ".pages.publishing".
  const fs::path work = dir.parent_path() / ("." + dir.filename().string() + ".publishing");
  fs::remove_all(work, ec);  // what a killed publication left
  if (!fs::create_directory(work, ec)) {
    error = "cannot create " + work.string() + ": " + ec.message();
    return false;
  }
  const LeagueSite site = GatherSite(totals);
  for (const auto& [name, bytes] : SiteFiles(site)) {
    if (!WriteDurably(work / name, bytes, error)) {
      fs::remove_all(work, ec);
      return false;
    }
  }
  if (!SyncFolder(work) || !PutInPlace(work, dir, replacing, error)) {
    // A failed SyncFolder leaves no text of its own, unlike PutInPlace.
    if (error.empty()) error = "cannot write " + work.string() + ": " + Reason(errno);
    fs::remove_all(work, ec);
    return false;
  }
  // Makes the rename itself durable. The result is not used, as the pages are already in place.
  SyncFolder(dir.parent_path());
  return true;
}

bool PublishLeaguePages(const std::string& dir, std::string& error) {
  if (TheLeague.FranchiseCount == 0) {
    error = "the league has no franchises";
    return false;
  }
  // Set before the totals are loaded and the site gathered, because GatherSite publishes up to
  // this week.
  TheReports.week = UnaskedReportWeek();
  FranchiseTotals totals;
  LoadSeasonTotals(totals);
  return PublishLeagueSite(dir, totals, error);
}

// An unset variable and an empty one both come back as "", which the callers take as no folder
// chosen.
std::string PublishFolder() {
  const char* dir = std::getenv("ZORVALE_PUBLISH");
  return dir ? dir : "";
}

void PublishFromReports(const FranchiseTotals& totals) {
  const std::string dir = PublishFolder();
  if (dir.empty()) {
    ShowMessage("Set ZORVALE_PUBLISH To The Folder!For The League Pages", MessageErrorWait);
    return;
  }
  int win = 0;
  ShowPopup("Publishing League Pages", PromptScheme, false, win);
  std::string error;
  const bool ok = PublishLeagueSite(dir, totals, error);
  // Closed before the outcome is looked at, so both messages appear without the progress popup,
  // and win is free for the next one.
  CloseWindow(win);
  if (!ok) {
    ShowMessage("League Pages Not Published!" + error, MessageErrorWait);
    return;
  }
  ShowPopup("League Pages Published To!" + dir + "!Press Any Key", PromptScheme, false, win);
  WaitKey();
  CloseWindow(win);
}

void OfferPublishing() {
  // Without a folder or franchises the question is not asked at all.
  if (PublishFolder().empty() || TheLeague.FranchiseCount == 0) return;
  const Choice asked = PickMenu("Publish League Pages", "Yes!No", MenuScheme, 1);
  // Item 1 is "Yes"; "No" and leaving the menu both return without a message.
  if (asked.outcome != Outcome::Chosen || asked.item != 1) return;
  TheReports.week = UnaskedReportWeek();
  FranchiseTotals totals;
  if (!LoadSeasonTotals(totals)) return;
  PublishFromReports(totals);
}
