/*
 * Checks the holder that opens a table's data file and the indexes asked for, and closes them
 * again when it goes out of scope or on Close. It keeps account of the parts it opened itself, so
 * parts that were open before are left open. The tests follow this through the global file
 * definitions, whose dataOpen and indexOpen flags show what is open at the moment. Most of them
 * make a table and then close everything, so that the holder finds it shut.
 */
#include "data/table_in_use.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "data/table_fields.h"
#include "dbase/errors.h"
#include "machine/dos.h"
#include "testkit/data_fixture.h"

namespace {

using TableInUseTest = DataTest;

// A reference to the live entry, not a copy, so each use sees the flags as they are then.
const FileDefinition& Of(int fileNo) { return FileDefinitions[size_t(fileNo)]; }

// A table with records, closed, whose index file holds no index.
void SpoilIndex(int fileNo, int indexNo) {
  std::ofstream(HostPath(IndexFileName(fileNo, indexNo)), std::ios::binary | std::ios::trunc) << "not an index";
}

TEST_F(TableInUseTest, ClosesWhatItOpenedAndLeavesOpenWhatTheCallerHeld) {
  MakeTable(PlayersFile, 3);
  CloseEveryTable();
  // The caller opens the data file and one index by hand; the holder is then asked for that index
  // and one more.
  ASSERT_TRUE(OpenTable(PlayersFile, true));
  ASSERT_TRUE(OpenIndex(PlayersFile, PlayersByJersey, true));
  {
    const TableInUse players(PlayersFile, DataAnd({PlayersByWeekName, PlayersByJersey}));
    ASSERT_TRUE(players) << players.Opened().code;
    EXPECT_TRUE(Of(PlayersFile).indexOpen[PlayersByWeekName]);
    EXPECT_TRUE(players.Holds(PlayersByWeekName));
    // The index is open, but by the caller's doing, so the holder does not count it as its own.
    // The same goes for part 0, the data file.
    EXPECT_FALSE(players.Holds(PlayersByJersey));
    EXPECT_FALSE(players.Holds(0));
    EXPECT_NE(players.IndexHandle(PlayersByWeekName), 0);
  }
  EXPECT_TRUE(Of(PlayersFile).dataOpen);
  EXPECT_TRUE(Of(PlayersFile).indexOpen[PlayersByJersey]);
  EXPECT_FALSE(Of(PlayersFile).indexOpen[PlayersByWeekName]);
}

TEST_F(TableInUseTest, EveryPartOpenedIsClosedByCloseOnceAndTheMovedFromHolderClosesNothing) {
  MakeTable(PlayersFile, 2);
  CloseEveryTable();
  TableInUse first(PlayersFile, WholeTable());
  ASSERT_TRUE(first);
  for (int i = 1; i <= Of(PlayersFile).indexCount; ++i) EXPECT_TRUE(Of(PlayersFile).indexOpen[size_t(i)]) << i;
  TableInUse second(std::move(first));
  // Moving hands over the duty to close. Close on the emptied holder succeeds and leaves the table
  // open for second.
  EXPECT_TRUE(first.Close());
  EXPECT_TRUE(Of(PlayersFile).dataOpen);
  const FileResult closed = second.Close();
  EXPECT_TRUE(closed);
  EXPECT_EQ(closed.action, FileAction::Closing);
  EXPECT_FALSE(Of(PlayersFile).dataOpen);
  for (int i = 1; i <= Of(PlayersFile).indexCount; ++i) EXPECT_FALSE(Of(PlayersFile).indexOpen[size_t(i)]) << i;
  // Opened again by someone else: the holder that closed has nothing left to close.
  ASSERT_TRUE(OpenTable(PlayersFile, true));
  // A second Close must not shut the table under its new user.
  EXPECT_TRUE(second.Close());
  EXPECT_TRUE(Of(PlayersFile).dataOpen);
}

// What failed is in the result: the code, the table, the index (0 for the data file), the step.
TEST_F(TableInUseTest, AFailureSaysWhichFileAndStep) {
  {
    // No POINTS table was made in this test, so the data file is the part that is missing.
    const TableInUse points(PointsFile, DataAnd({PointsByRule}));
    EXPECT_FALSE(points);
    EXPECT_EQ(points.Opened().code, dbase::FileNotFound);
    EXPECT_EQ(points.Opened().fileNo, PointsFile);
    EXPECT_EQ(points.Opened().indexNo, 0);
    EXPECT_EQ(points.Opened().action, FileAction::Opening);
    // A data file that will not open stops the holder there.
    EXPECT_FALSE(Of(PointsFile).indexOpen[PointsByRule]);
  }
  MakeTable(PlayersFile, 2);
  CloseEveryTable();
  SpoilIndex(PlayersFile, PlayersByWeekName);
  {
    const TableInUse players(PlayersFile, DataAnd({PlayersByWeekName, PlayersByJersey}));
    EXPECT_FALSE(players);
    EXPECT_NE(players.Opened().code, 0);
    EXPECT_EQ(players.Opened().indexNo, PlayersByWeekName);
    EXPECT_TRUE(players.Opened().OfIndex());
    // An index that will not open does not keep the others shut.
    EXPECT_TRUE(Of(PlayersFile).indexOpen[PlayersByJersey]);
  }
  // The holder reported a failure, yet the parts it did get open are closed at the end of its
  // scope.
  EXPECT_FALSE(Of(PlayersFile).dataOpen);
  EXPECT_FALSE(Of(PlayersFile).indexOpen[PlayersByJersey]);
}

TEST_F(TableInUseTest, ANewTableIsMadeEmptyWithEveryIndexAndHeld) {
  MakeTable(WeekPlaysFile, 4);
  CloseEveryTable();
  {
    // The four records made above are gone: asking for a new table replaces the one on disk.
    const TableInUse plays(WeekPlaysFile, NewTable());
    ASSERT_TRUE(plays) << plays.Opened().code;
    EXPECT_EQ(testkit::CountOf(WeekPlaysFile), 0);
    for (int i = 1; i <= Of(WeekPlaysFile).indexCount; ++i) {
      EXPECT_TRUE(plays.Holds(i)) << i;
      // Starting from -1 shows that the zero was really filled in by the call.
      int32_t entries = -1;
      EXPECT_TRUE(IndexEntryCount(WeekPlaysFile, i, entries));
      EXPECT_EQ(entries, 0) << i;
    }
  }
  EXPECT_FALSE(Of(WeekPlaysFile).dataOpen);
}

TEST_F(TableInUseTest, CloseWholeTableClosesWhatEveryHolderOpened) {
  MakeTable(PlayersFile, 1);
  const TableInUse held(PlayersFile, WholeTable());
  // The holder is still in scope here; the table is closed without regard to who opened it, and
  // the empty result means nothing went wrong.
  EXPECT_TRUE(CloseWholeTable(PlayersFile).empty());
  EXPECT_FALSE(Of(PlayersFile).dataOpen);
  for (int i = 1; i <= Of(PlayersFile).indexCount; ++i) EXPECT_FALSE(Of(PlayersFile).indexOpen[size_t(i)]) << i;
}

}  // namespace
