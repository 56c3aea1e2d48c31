// The league's pages for its members: a folder of plain HTML pages (standings, each week's games
// with line-ups and scoring plays, each franchise, the playoffs, the top players, waivers and
// injured reserve, the standings graph as SVG), one style sheet, and league.json with the same
// data. Every number is the reports' own: the franchise totals, ComputeStandings, the playoff
// draw and the report record readers.
//
// What a crash may cost: the pages are written into a folder beside the target and only then
// put in its place in one rename, so a reader (and a kill at any moment) finds the previous site
// whole or the new one whole, never a mix. (Where the file system cannot swap two names, the
// earlier site is first renamed aside to .NAME.previous: a kill between the two renames leaves it
// whole there.)
#pragma once
#include <string>

#include "reports/report_tables.h"

// The version of league.json's layout (README: "League pages"); raised when a field changes
// meaning or goes away.
constexpr int LeagueJsonVersion = 1;

// The pages of the league as the totals give them, for TheReports.week (the totals loaded for it),
// written to dir: a new folder, an empty one, or one that holds an earlier publication (anything
// else is refused, so no other folder is ever replaced). False with the reason; dir is then as
// it was.
[[nodiscard]] bool PublishLeagueSite(const std::string& dir, const FranchiseTotals& totals, std::string& error);

// The same for the league of the current directory at the week the reports program starts with.
[[nodiscard]] bool PublishLeaguePages(const std::string& dir, std::string& error);

// The folder that ZORVALE_PUBLISH names; empty when it is not set.
std::string PublishFolder();

// The reports menu's "Publish League Pages": to PublishFolder(), with the message of the outcome.
void PublishFromReports(const FranchiseTotals& totals);
// After a week's posting, when PublishFolder() is set: "Publish League Pages" Yes or No, and the
// pages of the week just posted on Yes.
void OfferPublishing();
