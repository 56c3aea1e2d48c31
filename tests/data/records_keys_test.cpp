/*
 * Checks how records are laid out as fixed-width strings and how index keys are made from them.
 * PutField and PutFields place values by the start and width lists of a file, GetField and
 * GetFields take them out again, and BuildKey and BuildKeys join fields of the finished record
 * into a key whose byte order is the sort order. The lists are global and must be set up before a
 * record is made. The last test reads the 96-byte update record, which goes by fixed offsets
 * instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/file_definitions.h"
#include "data/keys.h"
#include "data/records.h"
#include "data/update_file.h"

namespace {

// BlankRecord, the field functions and the key functions look everything up in the file
// definitions, so these are set up before each test.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpFileDefinitions(); }
};

TEST_F(RecordsTest, PutFieldPadsOrCutsAndGetFieldTrims) {
  std::string rec = BlankRecord(PointsFile);
  ASSERT_EQ(rec.size(), 44u);
  PutField(rec, PointsFile, 2, "QB");
  PutField(rec, PointsFile, 4, "12345");  // width 3: cut on the right
  PutField(rec, PointsFile, 6, " 7");
  // Field 4 lies at offset 28 and is 3 wide, so "12345" keeps "123" and the bytes after it are not
  // touched.
  EXPECT_EQ(rec.substr(28, 3), "123");
  // The leading blank is stored as given, with padding added on the right. It is GetField that
  // takes off the blanks at both ends.
  EXPECT_EQ(rec.substr(34, 4), " 7  ");
  EXPECT_EQ(GetField(rec, PointsFile, 4), "123");
  EXPECT_EQ(GetField(rec, PointsFile, 6), "7");
  EXPECT_EQ(GetField(rec, PointsFile, 2), "QB");
  EXPECT_EQ(rec.size(), 44u);
  // The form with explicit lists does the same.
  PutField(rec, FieldStartLists[PointsFile], FieldWidthLists[PointsFile], 2, 3, "Run/TD");
  EXPECT_EQ(GetField(rec, PointsFile, 3), "Run/TD");
  EXPECT_EQ(GetField(rec, PointsFile, 1), "");
  EXPECT_FALSE(RecordDeleted(rec));
  // Byte 0 is field 1, the status byte: blank for a live record, the marker for a deleted one.
  rec[0] = DeletedMarker;
  EXPECT_TRUE(RecordDeleted(rec));
}

// PutField blanks the rest of the field; PutFields leaves it as it was.
TEST_F(RecordsTest, PutFieldsKeepsTheRestOfTheFieldPutFieldBlanksIt) {
  std::string rec = BlankRecord(PlayersFile);
  PutField(rec, PlayersFile, 2, "MONTANA, JOE");
  PutField(rec, PlayersFile, 4, "San Franci");
  FieldValues values;
  values[2] = "MOON";
  values[4] = "Houston and beyond";
  // The field list is two digits per field, so "0204" means fields 2 and 4, taken from the slots
  // of the same number in values.
  PutFields("0204", PlayersFile, rec, values);
  // Four letters go over the first four of "MONTANA, JOE" and "ANA, JOE" stays behind. A caller
  // that wants the old text gone must use PutField.
  EXPECT_EQ(GetField(rec, PlayersFile, 2), "MOONANA, JOE");
  EXPECT_EQ(GetField(rec, PlayersFile, 4), "Houston an");
  EXPECT_EQ(rec.size(), 56u);
  PutField(rec, PlayersFile, 2, "MOON");
  EXPECT_EQ(GetField(rec, PlayersFile, 2), "MOON");
  FieldValues out;
  GetFields("020408", PlayersFile, rec, out);
  EXPECT_EQ(out[2], "MOON");
  EXPECT_EQ(out[4], "Houston an");
  EXPECT_EQ(out[8], "");
}

TEST_F(RecordsTest, NumberKeyPartsIgnoreBlanksButNotZeros) {
  // HELPFILE.I01: topic (text, 8), screen number (number, 4).
  auto key = [](const char* screen) {
    std::string rec = BlankRecord(HelpFile);
    PutField(rec, HelpFile, 2, "SETUP");
    PutField(rec, HelpFile, 3, screen);
    return BuildKey(HelpFile, 1, rec);
  };
  // The topic fills 8 places and the number is right-justified in 4: "SETUP   " and "  12".
  EXPECT_EQ(key("12"), "SETUP     12");
  EXPECT_EQ(key("12"), key(" 12"));
  EXPECT_NE(key("12"), key("012"));
  EXPECT_EQ(key("0012"), "SETUP   0012");
  // Without leading zeros, numbers sort in numeric order.
  EXPECT_LT(key("9"), key("10"));
}

// POINTS.I01: position number, play type, lower range (signed), suffix.
TEST_F(RecordsTest, ARangeKeySortsSignedBoundsInNumericOrder) {
  auto key = [](const char* lower) {
    std::string rec = BlankRecord(PointsFile);
    PutField(rec, PointsFile, 7, "05");
    PutField(rec, PointsFile, 8, "17");
    PutField(rec, PointsFile, 4, lower);
    PutField(rec, PointsFile, 9, "AB");
    return BuildKey(PointsFile, 1, rec);
  };
  // The three digits set-up stores are the key as they always were.
  for (const char* stored : {"000", "001", "040", "999"}) EXPECT_EQ(key(stored), std::string("0517") + stored + "AB");
  // One value, one key, whatever the leading zeros and blanks.
  EXPECT_EQ(key("40"), key("040"));
  EXPECT_EQ(key(" 7"), key("007"));
  EXPECT_EQ(key("-7"), key("-07"));
  // Minus zero must not make a second key for the value zero.
  EXPECT_EQ(key("-0"), key("000"));
  // As plain text "-1" would come before "-99" and "10" before "9". Checking each neighbouring
  // pair is enough to prove the whole order.
  const char* ascending[] = {"-99", "-20", "-7", "-1", "0", "1", "9", "10", "40", "100", "999"};
  for (size_t i = 1; i < std::size(ascending); ++i)
    EXPECT_LT(key(ascending[i - 1]), key(ascending[i])) << ascending[i - 1] << " before " << ascending[i];
}

TEST_F(RecordsTest, TextKeyPartsAreTrimmedAndLeftJustified) {
  // HELPFILE.I01: topic (text, 8), screen number (number, 4).
  std::string rec = BlankRecord(HelpFile);
  PutField(rec, HelpFile, 2, " SETUP");
  PutField(rec, HelpFile, 3, "12");
  EXPECT_EQ(BuildKey(HelpFile, 1, rec), "SETUP     12");
  // PLAYERS.I04: week, franchise, roster status, starter flag, name, random suffix.
  std::string p = BlankRecord(PlayersFile);
  PutField(p, PlayersFile, 2, "RICE, JERRY");
  PutField(p, PlayersFile, 6, "3");
  PutField(p, PlayersFile, 7, "1");
  PutField(p, PlayersFile, 8, "01");
  PutField(p, PlayersFile, 13, "1");
  // The suffix is two raw bytes, not digits, so it is given with its length.
  PutField(p, PlayersFile, 11, std::string("\x10\x27", 2));
  KeyArray keys;
  BuildKeys(PlayersFile, keys, p);
  // Traced: week "01", franchise " 3", roster status "1", starter flag "1", the name in 20 places
  // and the 2 suffix bytes make 28.
  EXPECT_EQ(keys[4], std::string("01 311RICE, JERRY         \x10\x27", 28));
  EXPECT_EQ(keys[8], "    01");
  EXPECT_EQ(keys[1], "011 3RICE, JERRY           ");
  EXPECT_EQ(keys[10], "");
  // Keys sit at the number of their index and have exactly its key length, blanks included.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(int(keys[size_t(i)].size()), FileDefinitions[PlayersFile].keyLengths[size_t(i)]);
}

TEST_F(RecordsTest, RandomSuffixIsTwoBytesLowFirstBelow10000) {
  SeedRandomSuffix(1);
  std::set<int> values;
  for (int i = 0; i < 2000; ++i) {
    const std::string s = NewRandomSuffix();
    ASSERT_EQ(s.size(), 2u);
    const int v = RandomSuffixValue(s);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 9999);
    // The casts matter where char is signed: a byte from 0x80 up would otherwise count as
    // negative.
    EXPECT_EQ(v, uint8_t(s[0]) + 256 * uint8_t(s[1]));
    values.insert(v);
  }
  // 2000 even draws from 10000 values give about 1800 different ones, so 1500 leaves room for
  // chance but not for a generator that repeats early.
  EXPECT_GT(values.size(), 1500u);
  EXPECT_EQ(RandomSuffixValue(std::string("\x0f\x27", 2)), 9999);
}

TEST(UpdateFileTest, RecordsAreReadByOffset) {
  std::string rec(96, ' ');
  // Overwrites in place, so the record stays 96 bytes long.
  auto put = [&](size_t at, std::string_view text) { rec.replace(at, text.size(), text); };
  put(0, "  80");
  put(4, "RICE, JERRY");
  put(24, "3");
  put(25, "WR");
  put(27, "San Franci");
  put(37, "not read");
  put(57, " 3");
  put(59, " 45");
  put(62, "not read either");
  ASSERT_EQ(rec.size(), 96u);
  UpdatePlay play;
  ASSERT_TRUE(ParseUpdateRecord(rec, play));
  EXPECT_EQ(play.jerseyNumber, "  80");
  EXPECT_EQ(play.playerName, "RICE, JERRY         ");
  // The one digit at offset 24 and the " 3" at offset 57 both come back as two digits with a zero.
  // Jersey, name and yards keep their blanks, so callers trim them.
  EXPECT_EQ(play.positionNo, "03");
  EXPECT_EQ(play.positionCode, "WR");
  EXPECT_EQ(play.nflTeam, "San Franci");
  EXPECT_EQ(play.playTypeNo, "03");
  EXPECT_EQ(play.yards, " 45");
  rec[0] = '~';
  EXPECT_FALSE(ParseUpdateRecord(rec, play));
  EXPECT_FALSE(ParseUpdateRecord(rec.substr(0, 95), play));
  // 338 bytes are three whole records; the 50 left over do not count as a play.
  EXPECT_EQ(UpdateRecordCount(96 * 3 + 50), 3);
  EXPECT_EQ(UpdateRecordCount(95), 0);
}

}  // namespace
