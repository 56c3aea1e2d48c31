// One week through the update: the update file imported, the plays scored, the week posted and
// the line-ups carried into the next week.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "data/system_file.h"
#include "dbase/file_io.h"
#include "data/system_layout.h"
#include "data/update_file.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "scoring/file_stamp.h"
#include "scoring/play_import.h"
#include "scoring/scoring_fixture.h"
#include "scoring/week_posting.h"
#include "scoring/week_reset.h"
#include "scoring/week_scoring.h"
#include "testkit/xbase_reader.h"
#include "base/league_state.h"

namespace {

using scoringtest::Delivered;
using testkit::Play;
using testkit::Player;

class WeekCycleTest : public scoringtest::ScoringTest {
 protected:
  void SetUp() override {
    ScoringTest::SetUp();
    MakeRules({{1, 2, "0", "99", "4"}, {2, 1, "0", "99", "6"}, {5, 5, "0", "39", "3"}, {5, 5, "40", "99", "5"}});
  }
  // Weekly records of the current week for two franchises, and base records.
  void MakeRosters() {
    ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
    testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7"));
    testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 1).Starter());
    testkit::AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").Jersey("22").OnRoster(2, 1).Starter());
    testkit::AddPlayer(Player("Anderson Gary").Position(5).Team("Pittsburgh").Jersey("1").OnRoster(2, 1));
    testkit::AddPlayer(Player("Bench Warmer").Position(2).Team("Miami").OnRoster(1, 1).Points("7"));
    CloseAll();
  }
  std::vector<std::string> WeekPlays() { return ByIndex(WeekPlaysFile, 1); }
  std::string WeekPoints(const std::string& week, const std::string& name, int position) {
    const auto records = ByIndex(PlayersFile, 6, week + PadRight(name, 20) + ZeroPadded(position, 2));
    return records.empty() ? "(none)" : Field(records.front(), PlayersFile, PlayerPointsField);
  }
  void Import() { ASSERT_TRUE(VerifyPlayFile(UpdateFileName(TheLeague.CurrentWeek))); StampWeekPlays(TheLeague.CurrentWeek); }
};

TEST_F(WeekCycleTest, TheUpdateFileBecomesScoredPlays) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"},
                   {"~", "Deleted Play", "1", "QB", "Denver", "2", "25"},
                   {"1", "Anderson Gary", "5", "K", "Pittsburgh", "5", "45"},
                   {"1", "Anderson Gary", "5", "K", "Pittsburgh", "5", "120"}},
                  std::string(50, 'x'));  // a part record at the end is not read
  Import();
  const auto plays = WeekPlays();
  ASSERT_EQ(plays.size(), 3u);
  struct Expect {
    const char* name;
    const char* position;
    const char* type;
    const char* points;
    const char* flag;
  } expected[] = {{"Anderson Gary", "05", "05", "0", "N"}, {"Anderson Gary", "05", "05", "5", "Y"},
                  {"Elway John", "01", "02", "4", "Y"}};
  std::vector<std::string> seen;
  for (size_t i = 0; i < plays.size(); ++i) {
    const std::string& p = plays[i];
    seen.push_back(Field(p, WeekPlaysFile, PlayNameField) + "|" + Field(p, WeekPlaysFile, PlayPositionField) + "|" +
                   Field(p, WeekPlaysFile, PlayTypeField) + "|" + Field(p, WeekPlaysFile, PlayPointsField) + "|" +
                   Field(p, WeekPlaysFile, PlayScoredField) + "|" + Field(p, WeekPlaysFile, PlayWeekField));
  }
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(seen[i], std::string(expected[i].name) + "|" + expected[i].position + "|" + expected[i].type + "|" +
                           expected[i].points + "|" + expected[i].flag + "|");
  EXPECT_EQ(GetFileStamp("PLAY01.DAT"), GetFileStamp("PLAY.1"));
}

TEST_F(WeekCycleTest, AnUnchangedUpdateFileIsNotImportedAgain) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"}});
  Import();
  ASSERT_TRUE(OpenTable(WeekPlaysFile, true));
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(OpenIndex(WeekPlaysFile, i, true));
  testkit::AddPlay(WeekPlaysFile, Play("By Hand").Position(2).Type(1).Yards("3").Points("6").Scored(false).Week(1));
  CloseAll();
  StampWeekPlays(TheLeague.CurrentWeek);  // as the play entry form does when it closes
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
  EXPECT_EQ(WeekPlays().size(), 2u);

  // A fresh copy of the update file (another stamp) replaces the table, hand plays and all.
  ASSERT_TRUE(SetFileStamp("PLAY.1", "920914203000"));
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
  EXPECT_EQ(WeekPlays().size(), 1u);
}

TEST_F(WeekCycleTest, AnImportCutShortInTheSecondOfTheUpdateFileIsDoneAgain) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"},
                   {"22", "Smith Emmitt", "2", "RB", "Dallas", "1", "3"}});
  Import();
  // As a killed import leaves it: one play written, and the table's time in the very second the
  // update file has (so the two stamps agree), but not given by a stamping.
  ASSERT_TRUE(CreateTable(WeekPlaysFile, true));
  testkit::AddPlay(WeekPlaysFile, Play("Elway John").Type(2).Yards("25").Points("4").Week(1));
  CloseAll();
  std::time_t when = 0;
  ASSERT_TRUE(GetFileTime("PLAY.1", when));
  struct timespec times[2] = {{when, 5000}, {when, 5000}};
  ASSERT_EQ(utimensat(AT_FDCWD, HostPath("PLAY01.DAT").c_str(), times, 0), 0);
  ASSERT_EQ(GetFileStamp("PLAY01.DAT"), GetFileStamp("PLAY.1"));
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
  EXPECT_EQ(WeekPlays().size(), 2u);
}

TEST_F(WeekCycleTest, WithoutUpdateFileOrTableAnEmptyTableIsMade) {
  ASSERT_FALSE(FileExists("PLAY01.DAT"));
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
  EXPECT_TRUE(FileExists("PLAY01.DAT"));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(FileExists(IndexFileName(WeekPlaysFile, i)));
  EXPECT_TRUE(WeekPlays().empty());
  // A table without an update file is left as it is.
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
}

TEST_F(WeekCycleTest, ADamagedUpdateFileImportsEveryWholeRecordAndFlagsWhatDoesNotScore) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "2x"},  // yards read as 2
                   {"7", "Elway John", "x", "QB", "Denver", "2", "25"},  // position not a number
                   {"7", "Elway John", "9", "QB", "Denver", "99", "25"},  // play type past the table
                   {"\x01\x02", std::string("\x01\x1b\x7f\xff\0\t", 6), "1", "\x01", "\x02", "\x03", "\x04"}});
  Import();
  const auto plays = LiveRecords(WeekPlaysFile);
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayPointsField), "4");
  for (size_t i = 1; i < plays.size(); ++i) {
    EXPECT_EQ(Field(plays[i], WeekPlaysFile, PlayPointsField), "0") << i;
    EXPECT_EQ(Field(plays[i], WeekPlaysFile, PlayScoredField), "N") << i;
  }
  EXPECT_EQ(WeekPlays().size(), 4u);
}

TEST_F(WeekCycleTest, ScoringKeepsPointsTypedInUntilTheyAreZeroed) {
  ASSERT_TRUE(VerifyPlayFile("PLAY.1"));
  ASSERT_TRUE(OpenTable(WeekPlaysFile, true));
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(OpenIndex(WeekPlaysFile, i, true));
  testkit::AddPlay(WeekPlaysFile, Play("Elway John").Type(2).Yards("25").Points("10").Scored(false));
  testkit::AddPlay(WeekPlaysFile, Play("Smith Emmitt").Position(2).Type(1).Yards("12.5").Points("0").Scored(false));
  CloseAll();

  EXPECT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::AllScored);
  auto plays = WeekPlays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayPointsField), "10");  // typed in: kept
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayScoredField), "N");
  EXPECT_EQ(Field(plays[1], WeekPlaysFile, PlayPointsField), "6");
  EXPECT_EQ(Field(plays[1], WeekPlaysFile, PlayScoredField), "Y");
  EXPECT_EQ(ByIndex(WeekPlaysFile, 4, "Y").size(), 1u);  // the flag's index entry moved

  ZeroWeekPoints(Week{1});
  EXPECT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::AllScored);
  plays = WeekPlays();
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayPointsField), "4");
  EXPECT_EQ(Field(plays[0], WeekPlaysFile, PlayScoredField), "Y");
}

TEST_F(WeekCycleTest, APlayWithoutARuleIsFlaggedAndReported) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "5", "25"}});
  Import();
  ASSERT_TRUE(FlushTable(WeekPlaysFile));
  const uint64_t syncs = dbase::HostSyncs();
  EXPECT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::SomeNotScored);
  EXPECT_EQ(ByIndex(WeekPlaysFile, 4, "N").size(), 1u);
  // Still scoring nothing, the play is as the import wrote it: nothing written, nothing to force.
  ASSERT_TRUE(FlushTable(WeekPlaysFile));
  EXPECT_EQ(dbase::HostSyncs(), syncs);
}

TEST_F(WeekCycleTest, EscapeStopsScoringAfterAnswerYes) {
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"}});
  Import();
  ZeroWeekPoints(Week{1});
  keys().Plain(KeyEscape);
  keys().Type("Y\r");
  EXPECT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::Stopped);
  EXPECT_EQ(Field(WeekPlays()[0], WeekPlaysFile, PlayPointsField), "0");
}

TEST_F(WeekCycleTest, PostingTotalsEachPlayerAndPostingTwiceChangesNothing) {
  MakeRosters();
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"},
                   {"7", "Elway John", "1", "QB", "Denver", "2", "5"},
                   {"22", "Smith Emmitt", "2", "RB", "Dallas", "1", "3"},
                   {"1", "Anderson Gary", "5", "K", "Pittsburgh", "5", "45"},
                   {"1", "Anderson Gary", "5", "K", "Pittsburgh", "5", "20"},
                   {"", "Nobody Known", "2", "RB", "Miami", "1", "3"}});
  Import();
  ASSERT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::AllScored);
  // The league as it stands, forced: what the posting forces next is its own.
  for (int fileNo : {PlaysFile, PlayersFile}) ASSERT_TRUE(FlushTable(fileNo));
  for (int run = 1; run <= 2; ++run) {
    const uint64_t syncs = dbase::HostSyncs();
    ASSERT_TRUE(PostWeek(Week{1})) << run;
    EXPECT_GT(dbase::HostSyncs(), syncs) << "the posting is forced onto the disk";
    // At most the season plays' files, PLAYERS.DAT and the directory: points are in no player key,
    // so no player index changed.
    EXPECT_LE(dbase::HostSyncs() - syncs, uint64_t(FileDefinitions[PlaysFile].indexCount + 3)) << run;
    EXPECT_EQ(WeekPoints("01", "Elway John", 1), "8") << run;
    EXPECT_EQ(WeekPoints("01", "Smith Emmitt", 2), "6") << run;
    EXPECT_EQ(WeekPoints("01", "Anderson Gary", 5), "8") << run;
    EXPECT_EQ(WeekPoints("01", "Bench Warmer", 2), "7") << run;  // no plays: untouched
    EXPECT_EQ(WeekPoints("00", "Elway John", 1), "") << run;    // the base record is not the week's
    const auto season = ByIndex(PlaysFile, 1, "01");
    EXPECT_EQ(season.size(), 6u) << run;
    for (const auto& p : season) EXPECT_EQ(Field(p, PlaysFile, PlayWeekField), "01");
    EXPECT_EQ(LiveRecords(PlaysFile).size(), 6u) << run;
  }
  // The week play table keeps its plays, week still blank.
  for (const auto& p : WeekPlays()) EXPECT_EQ(Field(p, WeekPlaysFile, PlayWeekField), "");
}

TEST_F(WeekCycleTest, PlayersOfOneNameEachGetTheirOwnPlaysAndAJerseyFindsARenamedPlayer) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  // A team's special team and defensive team share its name; so may two people.
  testkit::AddPlayer(Player("BEARS").Position(6).Code("ST").Team("Chicago").Jersey("0341").OnRoster(2, 1));
  testkit::AddPlayer(Player("BEARS").Position(9).Code("DT").Team("Chicago").Jersey("0342").OnRoster(1, 1));
  testkit::AddPlayer(Player("Johnson Pete").Position(2).Team("Miami").Jersey("30").OnRoster(1, 1));
  testkit::AddPlayer(Player("Johnson Pete").Position(3).Team("Dallas").Jersey("81").OnRoster(2, 1));
  testkit::AddPlayer(Player("Rice Jerry").Position(3).Team("San Franci").Jersey("80").OnRoster(1, 1));
  CloseAll();
  WriteUpdateFile({{"0341", "BEARS", "6", "ST", "Chicago", "6", "90"},
                   {"0342", "BEARS", "9", "DT", "Chicago", "12", "30"},
                   {"0342", "BEARS", "9", "DT", "Chicago", "10", "0"},
                   {"30", "Johnson Pete", "2", "RB", "Miami", "1", "10"},
                   {"81", "Johnson Pete", "3", "WR", "Dallas", "1", "20"},
                   {"81", "Johnson Pete", "3", "WR", "Dallas", "1", "30"},
                   {"80", "Rice J.", "3", "WR", "San Franci", "1", "5"},
                   {"80", "Rice Jerry", "3", "WR", "San Franci", "1", "7"}});
  MakeRules({{2, 1, "0", "99", "6"}, {3, 1, "0", "99", "5"}, {6, 6, "0", "999", "7"}, {9, 12, "0", "99", "4"},
             {9, 10, "0", "99", "2"}});
  Import();
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(PostWeek(Week{1})) << run;
    EXPECT_EQ(WeekPoints("01", "BEARS", 6), "7") << run;
    EXPECT_EQ(WeekPoints("01", "BEARS", 9), "6") << run;
    EXPECT_EQ(WeekPoints("01", "Johnson Pete", 2), "6") << run;
    EXPECT_EQ(WeekPoints("01", "Johnson Pete", 3), "10") << run;
    // Found once by jersey 80 and once by name: both plays are his.
    EXPECT_EQ(WeekPoints("01", "Rice Jerry", 3), "10") << run;
  }
}

TEST_F(WeekCycleTest, TheResetCopiesLineUpsForwardAndMovesTheWeeks) {
  MakeRosters();
  EXPECT_TRUE(CopyLineUpsForward(Week{1}));
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "02");
  EXPECT_EQ(TheLeague.LatestWeek.Text(), "02");
  std::string text;
  ASSERT_TRUE(ReadSystemText(CurrentWeekPos, 2, text));
  EXPECT_EQ(text, "02");
  ASSERT_TRUE(ReadSystemText(LatestWeekPos, 2, text));
  EXPECT_EQ(text, "02");
  const auto week1 = ByIndex(PlayersFile, 6, "01");
  const auto week2 = ByIndex(PlayersFile, 6, "02");
  ASSERT_EQ(week2.size(), week1.size());
  ASSERT_EQ(week2.size(), 4u);
  for (size_t i = 0; i < week2.size(); ++i) {
    for (int f : {2, 3, 4, 5, 6, 7, 10, 12, 13, 14})
      EXPECT_EQ(Field(week2[i], PlayersFile, f), Field(week1[i], PlayersFile, f)) << i << " field " << f;
    EXPECT_EQ(Field(week2[i], PlayersFile, PlayerPointsField), "");
  }
  EXPECT_EQ(ByIndex(PlayersFile, 4, "0201").size(), 2u);  // franchise 1's line-up by index 4

  // The league set back to week 1 and updated again: week 2's line-ups are replaced, and the
  // latest week stays where it was.
  TheLeague.CurrentWeek = Week{1};
  TheLeague.LatestWeek = Week{5};
  EXPECT_TRUE(CopyLineUpsForward(Week{1}));
  EXPECT_EQ(ByIndex(PlayersFile, 6, "02").size(), 4u);
  EXPECT_EQ(ByIndex(PlayersFile, 1, "02").size(), 4u);
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "02");
  EXPECT_EQ(TheLeague.LatestWeek.Text(), "05");
}

TEST_F(WeekCycleTest, TheResetQuestionDependsOnTheNextWeeksLineUps) {
  MakeRosters();
  m.console->recordScreens_ = true;
  // No line-ups for week 2 yet: the answer offered is Yes.
  keys().Delay(1);
  keys().Extended(KeyF10);
  keys().Delay(1);
  keys().Type("\r");
  EXPECT_EQ(OfferWeekReset(Week{1}), ResetOutcome::Done);
  EXPECT_TRUE(m.console->ScreenShowed("line-ups to week 02 unless you"));
  // Week 2's line-ups exist when week 1 is updated again: No is offered.
  TheLeague.CurrentWeek = Week{1};
  keys().Delay(1);
  keys().Extended(KeyF10);
  keys().Delay(1);
  keys().Type("\r");
  EXPECT_EQ(OfferWeekReset(Week{1}), ResetOutcome::Declined);
  EXPECT_TRUE(m.console->ScreenShowed("The ZOR has detected line-ups for week 02."));
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "01");
  EXPECT_EQ(OfferWeekReset(Week{17}), ResetOutcome::SeasonOver);
}

// A week that holds no line-ups (a league whose draft was put in another week) never offers to
// replace the next week's line-ups, and moving on keeps them.
TEST_F(WeekCycleTest, AWeekWithoutLineUpsLeavesTheNextWeeksAlone) {
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlayersFile));
  testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7"));
  testkit::AddPlayer(Player("Elway John").Team("Denver").Jersey("7").OnRoster(1, 2).Starter());
  testkit::AddPlayer(Player("Smith Emmitt").Position(2).Team("Dallas").Jersey("22").OnRoster(2, 2));
  CloseAll();
  m.console->recordScreens_ = true;
  keys().Delay(1);
  keys().Extended(KeyF10);
  keys().Delay(1);
  keys().Type("\r");  // the answer offered
  EXPECT_EQ(OfferWeekReset(Week{1}), ResetOutcome::Done);
  EXPECT_FALSE(m.console->ScreenShowed("replace them with line-ups from week 01"));
  EXPECT_EQ(ByIndex(PlayersFile, 6, "02").size(), 2u) << "week 2's line-ups kept";
  EXPECT_EQ(ByIndex(PlayersFile, 4, "0201").size(), 1u);
  EXPECT_EQ(TheLeague.CurrentWeek.Text(), "02");
}

// A full disk (a file size limit) while posting: what was written is whole, and a second posting
// after space is freed gives what one posting gives.
TEST_F(WeekCycleTest, ARunAfterAFullDiskFinishesThePosting) {
  MakeRosters();
  std::vector<Delivered> plays;
  for (int i = 0; i < 60; ++i) plays.push_back({"7", "Elway John", "1", "QB", "Denver", "2", std::to_string(i)});
  WriteUpdateFile(plays);
  Import();
  // PLAYS made beforehand, so that the limit falls within the appends.
  ASSERT_TRUE(testkit::CreateTableWithIndexes(PlaysFile));
  CloseAll();
  const int64_t headerAndSome = FileSize(DataFileName(PlaysFile)) + 20 * 52;

  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit full = saved;
  full.rlim_cur = rlim_t(headerAndSome);
  // Every error box of the full run waits for F10.
  for (int i = 0; i < 200; ++i) {
    keys().Delay(1);
    keys().Extended(KeyF10);
  }
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  PostWeek(Week{1});
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_LT(LiveRecords(PlaysFile).size(), 60u);

  m = machine::InstallScriptedPlatform();
  ASSERT_TRUE(PostWeek(Week{1}));
  EXPECT_EQ(ByIndex(PlaysFile, 1, "01").size(), 60u);
  EXPECT_EQ(LiveRecords(PlaysFile).size(), 60u);
  EXPECT_EQ(WeekPoints("01", "Elway John", 1), "240");
}

TEST_F(WeekCycleTest, EveryIndexPassesAnIndependentReader) {
  if (!xbase::IndexReaderInstalled()) GTEST_SKIP() << "Perl XBase not installed";
  MakeRosters();
  WriteUpdateFile({{"7", "Elway John", "1", "QB", "Denver", "2", "25"},
                   {"22", "Smith Emmitt", "2", "RB", "Dallas", "1", "3"}});
  Import();
  ASSERT_EQ(ScoreWeekPlays(Week{1}), ScoringOutcome::AllScored);
  ASSERT_TRUE(PostWeek(Week{1}));
  EXPECT_TRUE(CopyLineUpsForward(Week{1}));
  for (int f : {PlaysFile, PlayersFile, WeekPlaysFile}) {
    for (int i = 1; i <= FileDefinitions[size_t(f)].indexCount; ++i) {
      const std::string out = xbase::ReadIndex(dir.path() + "/" + IndexFileName(f, i));
      int lines = 0;
      for (char c : out) lines += c == '\n';
      const int32_t live = int32_t(LiveRecords(f).size());
      EXPECT_EQ(lines, live) << IndexFileName(f, i) << "\n" << out;
    }
  }
}

}  // namespace
