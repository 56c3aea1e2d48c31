// The league pages of the small league: the numbers are the printed reports' own, names stored in
// the PC character set come out as UTF-8, and the reports menu publishes to ZORVALE_PUBLISH.
#include "reports/league_site.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "base/text.h"
#include "reports/league_reports.h"
#include "reports/reports_and_graphs.h"
#include "reports/season_tables.h"
#include "reports/small_league.h"
#include "machine/keys.h"
#include "testkit/screen_fixture.h"

namespace {

namespace fs = std::filesystem;
using reportstest::ReportTest;

// Publishes into the folder "site" of the test's own directory and reads the pages back from
// there.
class LeagueSiteTest : public ReportTest {
 protected:
  std::string Published(const std::string& name) { return dir.Read("site/" + name); }
  // Totals are read anew on each call, and changes to TheLeague must be made before it to reach
  // the pages. It returns void because ASSERT_TRUE needs a function without a result.
  void Publish() {
    ASSERT_TRUE(LoadSeasonTotals(totals));
    std::string error;
    ASSERT_TRUE(PublishLeagueSite(dir.path() + "/site", totals, error)) << error;
  }
};

// Takes the printed report as the source of the expected numbers: each row is split into fields,
// and the same figures are then looked for in the JSON and in the index page.
TEST_F(LeagueSiteTest, StandingsAreThePrintedReportsRowsInJsonAndPages) {
  Publish();
  ASSERT_TRUE(LoadSeasonTotals(totals));
  std::istringstream report(RunToFile(PrintFranchiseStandings));
  const std::string json = Published("league.json");
  const std::string index = Published("index.html");
  EXPECT_NE(json.find("\"version\": " + std::to_string(LeagueJsonVersion)), std::string::npos);
  std::string line;
  // Both searches start at their standings and go on from the last match, so the rows must also
  // come in the printed order.
  size_t jsonAt = json.find("\"standings\"");
  size_t htmlAt = index.find("Season standings after week 2");
  int rows = 0;
  while (std::getline(report, line)) {
    std::istringstream fields(line);
    std::string name;
    long wins, losses, ties, pct, pointsFor, against;
    // Headings and blank lines fail to give a word followed by six numbers and are skipped. This
    // works only while franchise names are single words, since a second word would be read as the
    // wins.
    if (!(fields >> name >> wins >> losses >> ties >> pct >> pointsFor >> against)) continue;
    ++rows;
    SCOPED_TRACE(line);
    const std::string fragment = "\"wins\": " + std::to_string(wins) + ", \"losses\": " + std::to_string(losses) +
                                 ", \"ties\": " + std::to_string(ties) + ", \"pct\": " + std::to_string(pct) +
                                 ", \"pointsFor\": " + std::to_string(pointsFor) + ", \"pointsAgainst\": " + std::to_string(against);
    jsonAt = json.find(fragment, jsonAt);
    ASSERT_NE(jsonAt, std::string::npos) << json;
    htmlAt = index.find(">" + name + "</a></th><td class=\"n\">" + std::to_string(wins) + "</td>", htmlAt);
    ASSERT_NE(htmlAt, std::string::npos) << index;
  }
  // Without this count, a report in which no line could be read as a row would pass with nothing
  // compared.
  EXPECT_EQ(rows, 3);
}

TEST_F(LeagueSiteTest, PagesOfThePlayedWeeksWithLineUpsAndPlays) {
  Publish();
  for (const char* page : {"index.html", "week-01.html", "week-02.html", "franchise-01.html", "franchise-03.html",
                           "playoffs.html", "players.html", "waivers.html", "graph.html", "standings.svg", "style.css"})
    EXPECT_TRUE(fs::exists(dir.path() + "/site/" + std::string(page))) << page;
  EXPECT_FALSE(fs::exists(dir.path() + "/site/week-03.html")) << "week 3 is after the report week";
  const std::string week2 = Published("week-02.html");
  EXPECT_NE(week2.find("<caption>Starters of Bears</caption>"), std::string::npos) << week2;
  // The team name appears cut to ten characters, "San Franci".
  EXPECT_NE(week2.find("<th scope=\"row\">Rice Jerry</th><td>WR</td><td>San Franci</td><td class=\"n\">15</td>"), std::string::npos);
  EXPECT_NE(week2.find("<caption>Bench of Bears</caption>"), std::string::npos);
  EXPECT_NE(week2.find("<caption>Scoring plays of Bears</caption>"), std::string::npos);
  const std::string waivers = Published("waivers.html");
  EXPECT_NE(waivers.find("Waived Guy"), std::string::npos) << waivers;
  EXPECT_NE(waivers.find("Hurt Harry"), std::string::npos);
  EXPECT_EQ(Published("index.html").find("<script"), std::string::npos);
}

TEST_F(LeagueSiteTest, NamesInThePcCharacterSetAreWrittenAsUtf8) {
  // Byte 94 hex is o with diaeresis in the PC character set, which is C3 B6 in UTF-8. The name is
  // padded to 20 characters, and the pages must show it without the padding. HTML and SVG escape
  // the ampersand and angle brackets, while JSON keeps them as they are.
  TheLeague.FranchiseNames[2] = PadRight("Bj\x94rn & <Co>", 20);
  Publish();
  EXPECT_NE(Published("index.html").find(">Bj\xc3\xb6rn &amp; &lt;Co&gt;</a>"), std::string::npos) << Published("index.html");
  EXPECT_NE(Published("league.json").find("\"name\": \"Bj\xc3\xb6rn & <Co>\""), std::string::npos);
  EXPECT_NE(Published("standings.svg").find("Bj\xc3\xb6rn &amp; &lt;Co&gt;"), std::string::npos);
}

TEST_F(LeagueSiteTest, TheReportsMenuPublishesToTheFolderOfTheSetting) {
  // Has to be on before the menu runs, so that messages already gone from the screen can still be
  // found afterwards.
  m.console->recordScreens_ = true;
  keys().Delay(1);
  // Clears a value inherited from the caller's environment, so that the first pass really runs
  // without a folder and gets the message.
  unsetenv("ZORVALE_PUBLISH");
  testkit::TypeEach(keys(), "S\rP\r");
  keys().Extended(KeyF10);
  testkit::TypeEach(keys(), "X\r");
  ReportsAndGraphs();
  EXPECT_TRUE(m.console->ScreenShowed("Set ZORVALE_PUBLISH To The Folder"));

  setenv("ZORVALE_PUBLISH", (dir.path() + "/members").c_str(), 1);
  testkit::TypeEach(keys(), "S\rP\r X\r");
  ReportsAndGraphs();
  // The environment belongs to the whole process, so the setting is removed before the checks and
  // does not reach later tests.
  unsetenv("ZORVALE_PUBLISH");
  EXPECT_TRUE(m.console->ScreenShowed("League Pages Published To"));
  EXPECT_TRUE(fs::exists(dir.path() + "/members/index.html"));
}

}  // namespace
