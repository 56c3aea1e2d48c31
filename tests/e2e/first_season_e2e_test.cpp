// A new commissioner's first season in the real program, from a league exactly as --init makes
// it (no weeks or names written into its files by the test): set-up through the screens, a
// two-round draft, a trade, line-ups, week 1's plays imported and one typed, the update, week
// 2, and the standings report. After each step every drafted player is on his franchise, on the
// screens and in PLAYERS.DAT, and PLAYERS.DAT holds exactly the records it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/table_fields.h"
#include "testkit/e2e_league.h"
#include "testkit/league_fixture.h"

namespace {

using testkit::PtyRig;

constexpr int RosterPlayers = 477;  // the delivered roster's base records
const char* const FranchiseNames[] = {"Bears", "Lions", "Packers", "Vikings"};

struct Pick {
  const char* name;
  int franchise;  // 1-4 as drafted
};
// Round 1 quarterbacks, round 2 running backs, in draft order.
const Pick DraftPicks[] = {{"AIKMAN, Troy", 1},    {"KELLY, Jim", 2},      {"ELWAY, John", 3},   {"MARINO, Dan", 4},
                       {"SMITH, Emmitt", 1},   {"THOMAS, Thurman", 2}, {"PEGRAM, Erric", 3}, {"ANDERSON, Neal", 4}};

// Where each drafted player is after the trade of Smith and Thomas.
std::map<std::string, int> AfterTrade() {
  std::map<std::string, int> m;
  for (const Pick& p : DraftPicks) m[p.name] = p.franchise;
  m["SMITH, Emmitt"] = 2;
  m["THOMAS, Thurman"] = 1;
  return m;
}

void Option(PtyRig& rig, const char* letter) {
  rig.Type(letter);
  rig.Key(VTERM_KEY_ENTER);
}

void Answer(PtyRig& rig, const std::string& text) {
  rig.Type(text);
  rig.Key(VTERM_KEY_ENTER);
  rig.WaitForQuiet(80);
}

void Press(PtyRig& rig, VTermKey key) {
  rig.Key(key);
  rig.WaitForQuiet(80);
}

void F(PtyRig& rig, int n) {
  rig.FunctionKey(n);
  rig.WaitForQuiet(80);
}

// The text of a list window's rows: the left window spans columns 3-37, the right 42-76.
bool ListHas(const PtyRig& rig, bool left, const std::string& name) {
  for (int row = 9; row <= 21; ++row)
    if (rig.RowText(row).substr(left ? 2 : 41, 35).find(name) != std::string::npos) return true;
  return false;
}

// What PLAYERS.DAT holds, read through the file layer while the program is not running.
struct PlayersFileView {
  int live = 0;                                   // live records of any kind
  std::map<std::string, std::map<std::string, int>> franchiseOf;  // week -> name -> franchise
  std::map<std::string, std::map<std::string, std::string>> points;  // week -> name -> weekPoints
  std::map<std::string, std::string> baseStatus;  // name -> roster status of the base record
};

PlayersFileView ReadPlayers(const std::string& league) {
  PlayersFileView view;
  testkit::InLeagueFiles(league, [&] {
    const int32_t count = testkit::CountOf(PlayersFile);
    for (int32_t n = 1; n <= count; ++n) {
      std::string r;
      if (!ReadRecord(PlayersFile, n, r) || RecordDeleted(r)) continue;
      ++view.live;
      const std::string week = GetField(r, PlayersFile, PlayerWeekField);
      const std::string name = GetField(r, PlayersFile, PlayerNameField);
      if (week == BaseWeek) {
        view.baseStatus[name] = GetField(r, PlayersFile, PlayerStatusField);
        continue;
      }
      view.franchiseOf[week][name] = int(TextValue(GetField(r, PlayersFile, PlayerFranchiseField)));
      view.points[week][name] = GetField(r, PlayersFile, PlayerPointsField);
    }
  });
  return view;
}

// A week as SYSTEMP.DAT stores it.
std::string ReadWeek(const std::string& league, int position) {
  std::ifstream in(league + "/SYSTEMP.DAT", std::ios::binary);
  in.seekg(position - 1);
  std::string text(WeekWidth, '?');
  in.read(text.data(), WeekWidth);
  return text;
}

::testing::AssertionResult RostersAre(const PlayersFileView& view, const std::string& week,
                                      const std::map<std::string, int>& expected) {
  const auto found = view.franchiseOf.find(week);
  const std::map<std::string, int> none;
  const std::map<std::string, int>& actual = found == view.franchiseOf.end() ? none : found->second;
  if (actual == expected) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "week " << week << " holds:";
  for (const auto& [name, f] : actual) out << " [" << name << " " << f << "]";
  return ::testing::AssertionFailure() << out.str();
}

void WritePlays(const std::string& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  out << "jersey,name,position,team,play_type,yards\n";
  for (const std::string& l : lines) out << l << "\n";
}

int ImportPlays(const std::string& league, const std::string& csv, int week) {
  const std::string command = "cd '" + league + "' && '" + ZORVALE_BINARY_DIR + "/zorvale' --import-plays '" + csv +
                              "' " + std::to_string(week) + " >/dev/null";
  return std::system(command.c_str());
}

class FirstSeasonE2e : public ::testing::Test {
 protected:
  void SetUp() override { league = testkit::NewLeague(dir); }
  testkit::PtyOptions Options() {
    testkit::PtyOptions options = testkit::InLeague(league, {"S"});
    options.env = {{"ZORVALE_SOUND", "off"}};
    return options;
  }
  void Exit(PtyRig& rig) {
    ASSERT_TRUE(rig.WaitForRowText(4, "MAIN MENU"));
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "X");
    ASSERT_TRUE(rig.WaitForExit());
  }

  // League set-up: name, four franchises, a quarterback and a running back to draft and start,
  // and a touchdown rule for each.
  void SetUpLeague(PtyRig& rig) {
    Option(rig, "A");
    ASSERT_TRUE(rig.WaitForText("Set Player Point Assignments"));
    Option(rig, "A");
    ASSERT_TRUE(rig.WaitForText("Enter The Name of Your League"));
    Answer(rig, "First Season");
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "B");
    ASSERT_TRUE(rig.WaitForText("FRANCHISE SET UP AND DRAFT ORDER"));
    for (const char* name : FranchiseNames) Answer(rig, name);
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "F");
    ASSERT_TRUE(rig.WaitForText("PRE-DEFINED POSITIONS"));
    for (const char* count : {"1", "1", "1", "1"}) Answer(rig, count);  // QB and RB: draft 1, start 1
    ASSERT_TRUE(rig.WaitForText("TOTAL PLAYERS..:     2       2"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    // The point rules of a league just made: no File Indexing first.
    Option(rig, "H");
    ASSERT_TRUE(rig.WaitForText("INSERT=Add"));
    ASSERT_FALSE(rig.ScreenHas("UNABLE TO OPEN")) << rig.Dump();
    for (const auto& [position, type] : {std::pair{"1", "2"}, std::pair{"2", "1"}}) {
      rig.Key(VTERM_KEY_INS);
      ASSERT_TRUE(rig.WaitForText("Lower Range:"));
      Answer(rig, position);
      Answer(rig, type);
      Press(rig, VTERM_KEY_ENTER);  // any yardage
      Press(rig, VTERM_KEY_ENTER);
      Answer(rig, "6");
      Press(rig, VTERM_KEY_END);
      ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("Lower Range:"); }, "the rule saved"));
    }
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "H");  // both rules, from the top
    ASSERT_TRUE(rig.WaitForText("Pass/TD"));
    ASSERT_TRUE(rig.WaitForText("Run/TD"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "X");
    ASSERT_TRUE(rig.WaitForText("MAIN MENU"));
  }

  // Draft night by round: each pick found with F10, drafted with Enter, then F1.
  void Draft(PtyRig& rig) {
    Option(rig, "B");
    ASSERT_TRUE(rig.WaitForText("Select Drafting Method"));
    Option(rig, "A");
    ASSERT_TRUE(rig.WaitForText("Available Players"));
    for (const Pick& p : DraftPicks) {
      ASSERT_TRUE(rig.WaitForText(std::string("Fran:  ") + FranchiseNames[p.franchise - 1])) << p.name;
      F(rig, 10);
      ASSERT_TRUE(rig.WaitForText("Enter Player Name To Find"));
      Answer(rig, p.name);
      Press(rig, VTERM_KEY_ENTER);
      ASSERT_TRUE(rig.WaitFor([&] { return ListHas(rig, false, p.name); }, std::string(p.name) + " drafted"));
      EXPECT_FALSE(rig.ScreenHas("more than Allowed")) << rig.Dump();
      F(rig, 1);
    }
    // F4: every pick with his franchise.
    F(rig, 4);
    ASSERT_TRUE(rig.WaitForText("Drafted Players"));
    for (const Pick& p : DraftPicks) {
      bool shown = false;
      for (int row = 1; row <= rig.Rows(); ++row) {
        const std::string text = rig.RowText(row);
        shown = shown || (text.find(p.name) != std::string::npos && text.find(FranchiseNames[p.franchise - 1]) != std::string::npos);
      }
      EXPECT_TRUE(shown) << p.name << " with his franchise\n" << rig.Dump();
    }
    Press(rig, VTERM_KEY_ESCAPE);
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Drafting Method"));
    Press(rig, VTERM_KEY_ESCAPE);
  }

  // Smith from the Bears to the Lions, Thomas from the Lions to the Bears.
  void Trade(PtyRig& rig) {
    Option(rig, "D");
    ASSERT_TRUE(rig.WaitForText("Select First Franchise"));
    Press(rig, VTERM_KEY_ENTER);  // Bears
    ASSERT_TRUE(rig.WaitForText("Select Second Franchise"));
    Press(rig, VTERM_KEY_ENTER);  // Lions
    ASSERT_TRUE(rig.WaitForText("Fran:  Lions"));
    ASSERT_TRUE(ListHas(rig, true, "SMITH, Emmitt")) << rig.Dump();
    ASSERT_TRUE(ListHas(rig, false, "THOMAS, Thurman")) << rig.Dump();
    Press(rig, VTERM_KEY_DOWN);   // Smith, after Aikman
    Press(rig, VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitFor([&] { return !ListHas(rig, true, "SMITH, Emmitt"); }, "Smith traded"));
    Press(rig, VTERM_KEY_RIGHT);  // the Lions' list: Kelly, Smith, Thomas
    Press(rig, VTERM_KEY_HOME);
    Press(rig, VTERM_KEY_DOWN);
    Press(rig, VTERM_KEY_DOWN);
    Press(rig, VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitFor([&] { return ListHas(rig, true, "THOMAS, Thurman"); }, "Thomas traded"));
    Press(rig, VTERM_KEY_ESCAPE);
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
  }

  // Every franchise starts both its players; the lists show them on their franchise first.
  void StartEveryone(PtyRig& rig) {
    const std::map<std::string, int> held = AfterTrade();
    Option(rig, "C");
    for (int f = 1; f <= 4; ++f) {
      ASSERT_TRUE(rig.WaitForText("Select Franchise"));
      Press(rig, VTERM_KEY_ENTER);  // the next franchise is offered
      ASSERT_TRUE(rig.WaitForText(std::string("Fran:  ") + FranchiseNames[f - 1]));
      ASSERT_TRUE(rig.WaitForText("Starting Team"));
      for (const auto& [name, franchise] : held)
        EXPECT_EQ(ListHas(rig, true, name), franchise == f) << name << " on " << FranchiseNames[f - 1] << "\n" << rig.Dump();
      Press(rig, VTERM_KEY_ENTER);
      Press(rig, VTERM_KEY_ENTER);
      EXPECT_FALSE(rig.ScreenHas("more than Allowed")) << rig.Dump();
      Press(rig, VTERM_KEY_ESCAPE);
    }
    ASSERT_TRUE(rig.WaitForText("Select Franchise"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Option"));
  }

  // F6, Insert: a run by Thomas typed in by his jersey number.
  void TypePlay(PtyRig& rig) {
    F(rig, 6);
    ASSERT_TRUE(rig.WaitForText("When Entering Plays, Select From"));
    Press(rig, VTERM_KEY_ENTER);
    ASSERT_TRUE(rig.WaitForText("AIKMAN, Troy"));
    Press(rig, VTERM_KEY_INS);
    ASSERT_TRUE(rig.WaitForText("JERSEY #.:"));
    Answer(rig, "0203");
    ASSERT_TRUE(rig.WaitForText("THOMAS, Thurman"));
    // Name, position and team as found, up to the play type.
    for (int i = 0; i < 6 && !(rig.CursorRow() == 8 && rig.CursorCol() > 40); ++i) Press(rig, VTERM_KEY_ENTER);
    ASSERT_EQ(rig.CursorRow(), 8) << rig.Dump();
    Answer(rig, "1");  // Run/TD
    Answer(rig, "5");
    Press(rig, VTERM_KEY_END);
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.ScreenHas("ASSIGNED ZOR POINTS"); }, "the form closed"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("F5=Update Plays"));
  }

  void UpdateAndReset(PtyRig& rig, int week) { ASSERT_TRUE(testkit::PostWeekAndReset(rig, week)); }

  testkit::TempDirectory dir;
  std::string league;
};

TEST_F(FirstSeasonE2e, ANewLeagueIsSetUpDraftedAndPlayedToWeekThree) {
  EXPECT_EQ(ReadWeek(league, CurrentWeekPos), "  ") << "the delivered league holds no week";
  {
    PtyRig rig(Options());
    ASSERT_TRUE(testkit::CreateRosterAndShowMenu(rig));
    ASSERT_TRUE(rig.WaitForText("Week 1"));
    SetUpLeague(rig);
    if (HasFatalFailure()) return;
    Draft(rig);
    if (HasFatalFailure()) return;
    Exit(rig);
  }
  std::map<std::string, int> drafted;
  for (const Pick& p : DraftPicks) drafted[p.name] = p.franchise;
  PlayersFileView view = ReadPlayers(league);
  EXPECT_EQ(view.live, RosterPlayers + 8);
  EXPECT_TRUE(RostersAre(view, "01", drafted));
  EXPECT_EQ(view.franchiseOf.size(), 1u) << "weekly records of week 1 only";
  for (const Pick& p : DraftPicks) EXPECT_EQ(view.baseStatus[p.name], "1") << p.name << " held";

  {
    PtyRig rig(Options());
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Trade(rig);
    if (HasFatalFailure()) return;
    StartEveryone(rig);
    if (HasFatalFailure()) return;
    Exit(rig);
  }
  view = ReadPlayers(league);
  EXPECT_EQ(view.live, RosterPlayers + 8);
  EXPECT_TRUE(RostersAre(view, "01", AfterTrade()));

  // Week 1: six plays from a CSV file, one typed; two touchdowns for the Vikings' Marino.
  const std::string week1 = dir.path() + "/week1.csv";
  WritePlays(week1, {",\"AIKMAN, Troy\",QB,Dallas,Pass/TD,25", ",\"SMITH, Emmitt\",RB,Dallas,Run/TD,12",
                     ",\"KELLY, Jim\",QB,Buffalo,Pass/TD,40", ",\"ELWAY, John\",QB,Denver,Pass/TD,8",
                     ",\"MARINO, Dan\",QB,Miami,Pass/TD,15", ",\"MARINO, Dan\",QB,Miami,Pass/TD,3"});
  ASSERT_EQ(ImportPlays(league, week1, 1), 0);
  {
    PtyRig rig(Options());
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "G");
    ASSERT_TRUE(rig.WaitForText("Scoring Plays For Week 01"));
    ASSERT_TRUE(rig.WaitForText("MARINO, Dan"));
    TypePlay(rig);
    if (HasFatalFailure()) return;
    UpdateAndReset(rig, 1);
    if (HasFatalFailure()) return;
    Exit(rig);
  }
  view = ReadPlayers(league);
  EXPECT_EQ(view.live, RosterPlayers + 16);
  EXPECT_TRUE(RostersAre(view, "01", AfterTrade()));
  EXPECT_TRUE(RostersAre(view, "02", AfterTrade()));
  const std::map<std::string, std::string> week1Points = {
      {"AIKMAN, Troy", "6"}, {"KELLY, Jim", "6"},    {"ELWAY, John", "6"},   {"MARINO, Dan", "12"},
      {"SMITH, Emmitt", "6"}, {"THOMAS, Thurman", "6"}, {"PEGRAM, Erric", "0"}, {"ANDERSON, Neal", "0"}};
  for (const auto& [name, points] : week1Points)
    EXPECT_EQ(TextValue(view.points["01"][name]), TextValue(points)) << name;
  EXPECT_EQ(ReadWeek(league, CurrentWeekPos), "02");
  EXPECT_EQ(ReadWeek(league, LatestWeekPos), "02");

  // Week 2: Aikman twice, the Packers' and the Vikings' running backs once.
  const std::string week2 = dir.path() + "/week2.csv";
  WritePlays(week2, {",\"AIKMAN, Troy\",QB,Dallas,Pass/TD,30", ",\"AIKMAN, Troy\",QB,Dallas,Pass/TD,2",
                     ",\"PEGRAM, Erric\",RB,Atlanta,Run/TD,4", ",\"ANDERSON, Neal\",RB,Chicago,Run/TD,1"});
  ASSERT_EQ(ImportPlays(league, week2, 2), 0);
  {
    PtyRig rig(Options());
    ASSERT_TRUE(rig.WaitForText("Select Option"));
    Option(rig, "G");
    ASSERT_TRUE(rig.WaitForText("Scoring Plays For Week 02"));
    ASSERT_TRUE(rig.WaitForText("PEGRAM, Erric"));
    UpdateAndReset(rig, 2);
    if (HasFatalFailure()) return;
    // The standings after week 2, written to FRANSTAN.PRN and shown.
    Option(rig, "H");
    ASSERT_TRUE(rig.WaitForText("Output To"));
    Option(rig, "S");
    ASSERT_TRUE(rig.WaitForText("Franchise Standings"));
    Option(rig, "C");
    ASSERT_TRUE(rig.WaitForText("Season Standings"));
    Option(rig, "B");
    ASSERT_TRUE(rig.WaitForText("FRANCHISE STANDINGS REPORT"));
    EXPECT_TRUE(rig.WaitForText("Week: 2 1992 Season"));
    Press(rig, VTERM_KEY_ESCAPE);
    ASSERT_TRUE(rig.WaitForText("Select Report"));
    Option(rig, "X");
    ASSERT_TRUE(rig.WaitForText("Franchise Schedules"));
    Option(rig, "X");
    Exit(rig);
  }
  view = ReadPlayers(league);
  EXPECT_EQ(view.live, RosterPlayers + 24);
  for (const char* week : {"01", "02", "03"}) EXPECT_TRUE(RostersAre(view, week, AfterTrade())) << week;
  EXPECT_EQ(TextValue(view.points["02"]["AIKMAN, Troy"]), 12);
  EXPECT_EQ(ReadWeek(league, CurrentWeekPos), "03");

  // Each franchise played two games; points for are its starters' points of both weeks, and the
  // wins, losses and points against of the league balance.
  const std::map<std::string, int> pointsFor = {{"Bears", 24}, {"Lions", 12}, {"Packers", 12}, {"Vikings", 18}};
  std::ifstream report(league + "/FRANSTAN.PRN", std::ios::binary);
  ASSERT_TRUE(report) << "FRANSTAN.PRN written";
  std::string line;
  int rows = 0, wins = 0, losses = 0, forAll = 0, againstAll = 0;
  while (std::getline(report, line)) {
    std::istringstream cells(line);
    std::string name;
    int w = 0, l = 0, t = 0, pct = 0, pf = 0, pa = 0;
    if (!(cells >> name >> w >> l >> t >> pct >> pf >> pa) || !pointsFor.count(name)) continue;
    ++rows;
    EXPECT_EQ(w + l + t, 2) << line;
    EXPECT_EQ(pf, pointsFor.at(name)) << line;
    wins += w;
    losses += l;
    forAll += pf;
    againstAll += pa;
  }
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(wins, losses);
  EXPECT_EQ(forAll, againstAll);
}

}  // namespace
