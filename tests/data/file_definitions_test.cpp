/*
 * Checks the record layouts, keys and file names of the data files, and the positions of the
 * schedule tables in the system file. The definitions are shared tables, filled by the two set-up
 * calls before anything is read from them. Sums tie the figures together: field widths must add up
 * to the record length, and key parts to the key length.
 */
#include "data/file_definitions.h"

#include <gtest/gtest.h>

#include <numeric>

#include "data/system_layout.h"

namespace {

TEST(FileDefinitionsTest, TablesHaveTheirLayoutsAndKeyLengths) {
  SetUpFileDefinitions();
  // The last case depends on this call: week 7 goes into the name as two digits, PLAY07.
  DefineWeekPlaysFile(Week{7});
  struct Case {
    int fileNo;
    const char* name;
    int recordLength, fieldCount, chainPosition;
    std::vector<int> keyLengths;
  } cases[] = {
      {PlaysFile, "PLAYS", 52, 12, 412, {26, 24}},
      {PlayersFile, "PLAYERS", 56, 14, 400, {27, 19, 27, 28, 12, 24, 25, 6, 24}},
      {HelpFile, "HELPFILE", 53, 4, 406, {12}},
      {PointsFile, "POINTS", 44, 9, 418, {9}},
      {WeekPlaysFile, "PLAY07", 52, 12, 0, {24, 22, 14, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileDefinition& d = FileDefinitions[size_t(c.fileNo)];
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.recordLength, c.recordLength);
    EXPECT_EQ(d.fieldCount, c.fieldCount);
    EXPECT_EQ(d.chainPosition, c.chainPosition);
    EXPECT_EQ(d.widthDigits, 2);
    int widths = 0;
    for (int f = 1; f <= d.fieldCount; ++f) widths += FieldWidth(c.fileNo, f);
    EXPECT_EQ(widths, d.recordLength);
    // Ends the test on a mismatch, because the loop below uses this count to index the expected
    // lengths. Those count from 0, the definition's own lists from 1.
    ASSERT_EQ(d.indexCount, int(c.keyLengths.size()));
    for (int i = 1; i <= d.indexCount; ++i) {
      EXPECT_EQ(d.keyLengths[size_t(i)], c.keyLengths[size_t(i) - 1]) << "index " << i;
      int parts = 0;
      for (int p = 1; p <= d.keyPartCounts[size_t(i)]; ++p) {
        const KeyPart& k = d.keyParts[size_t(i)][size_t(p)];
        parts += k.length;
        // Every part lies inside the record after the status byte.
        EXPECT_GE(k.start, 1);
        // Starts count from 1 after the status byte, so in the 52 bytes of PLAYS a part of 24 may
        // start at 28 at the latest: 28 + 24 - 1 = 51.
        EXPECT_LE(k.start + k.length - 1, d.recordLength - 1);
      }
      EXPECT_EQ(parts, d.keyLengths[size_t(i)]);
    }
    EXPECT_EQ(d.dataOpen, false);
  }
  EXPECT_EQ(FieldStartLists[PlayersFile].substr(0, 24), "1   2   22  24  34  38  ");
  EXPECT_EQ(FieldStart(PlayersFile, 11), 50);  // randomSuffix: columns 49-50 after the status byte
  // PLAYERS has 14 fields; a number past the last gives width 0.
  EXPECT_EQ(FieldWidth(PlayersFile, 15), 0);
  EXPECT_EQ(DataFileName(PlayersFile), "PLAYERS.DAT");
  EXPECT_EQ(IndexFileName(PlayersFile, 9), "PLAYERS.I09");
  EXPECT_EQ(DataFileName(WeekPlaysFile), "PLAY07.DAT");
  EXPECT_EQ(IndexFileName(WeekPlaysFile, 4), "PLAY07.I04");
  EXPECT_FALSE(ValidFileNumber(6));
  EXPECT_FALSE(ValidFileNumber(0));
}

TEST(SystemLayoutTest, ScheduleTablesFollowTheFranchiseCounts) {
  EXPECT_EQ(ScheduleTablePosition(4, false), 1111);
  EXPECT_EQ(ScheduleTablePosition(16, false), 3271);
  EXPECT_EQ(ScheduleTablePosition(8, true), 3883);
  EXPECT_EQ(ScheduleTablePosition(16, true), 5611);
  // Position 0 means that there is no table for this count and flag.
  EXPECT_EQ(ScheduleTablePosition(6, true), 0);
  EXPECT_EQ(ScheduleTablePosition(5, false), 0);
  EXPECT_EQ(ScheduleTablePosition(2, false), 0);
  EXPECT_EQ(ScheduleLinePosition(10, false, 2), 1867 + 22);
  EXPECT_EQ(SystemFileLength, 6222);
}

}  // namespace
