// CSV files in and out: what a spreadsheet writes is read back field for field, with the line a
// row began on; what the program writes a spreadsheet reads as it was.
#include "data/csv_file.h"

#include <gtest/gtest.h>

#include "testkit/scripted.h"

namespace {

// Feeds small CSV texts to the parser and writer and checks fields, line numbers, character
// conversion and error texts. The parser takes the first row as the header and returns false with
// a message in the error argument on a fault. The last tests go the other way, parsing what the
// writer made and checking files on disk.
TEST(CsvFile, ReadsQuotedFieldsCommasQuotesAndLineBreaks) {
  CsvTable t;
  std::string error;
  ASSERT_TRUE(ParseCsv("\xEF\xBB\xBF" "Name,Yards\r\n\"SMITH, John\",12\r\n\r\n\"say \"\"hi\"\"\",\"two\nlines\"\n"
                       "last,3",
                       "p.csv", t, error))
      << error;
  EXPECT_EQ(t.header, (std::vector<std::string>{"Name", "Yards"}));
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0].fields, (std::vector<std::string>{"SMITH, John", "12"}));
  EXPECT_EQ(t.rows[0].line, 2);
  EXPECT_EQ(t.rows[1].fields, (std::vector<std::string>{"say \"hi\"", "two\nlines"}));
  EXPECT_EQ(t.rows[1].line, 4) << "the blank line counts";
  EXPECT_EQ(t.rows[2].line, 6) << "after a row of two lines";
  EXPECT_EQ(t.Column(" yards "), 1);
  EXPECT_EQ(t.Column("team"), -1);
}

TEST(CsvFile, TextIsUtf8OutsideAndThePcCharacterSetInside) {
  CsvTable t;
  std::string error;
  ASSERT_TRUE(ParseCsv("name\nM\xC3\xBCller\n", "p.csv", t, error)) << error;
  // The two UTF-8 bytes of the letter become the single byte 0x81.
  EXPECT_EQ(t.rows[0].fields[0], "M\x81ller");
  EXPECT_EQ(Cp437ToUtf8("M\x81ller"), "M\xC3\xBCller");
  EXPECT_FALSE(ParseCsv("name\nok\n\xE2\x82\xAC\n", "p.csv", t, error)) << "the euro sign is not in the code page";
  // A reverse search from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(error.rfind("p.csv:3: ", 0), 0u) << error;
}

TEST(CsvFile, FaultsNameTheFileAndLine) {
  struct Case {
    std::string text, start;
  };
  const Case cases[] = {
      {"", "p.csv: the header row is missing"},
      {"a,b\n1,2\n\"open,3\n", "p.csv:3: "},
      {"a,b\n1,x\"y\n", "p.csv:2: "},
  };
  for (const Case& c : cases) {
    CsvTable t;
    std::string error;
    EXPECT_FALSE(ParseCsv(c.text, "p.csv", t, error)) << c.text;
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
  }
  CsvTable t;
  std::string error;
  EXPECT_FALSE(ReadCsvFile("/nonexistent/p.csv", t, error));
  EXPECT_EQ(error, "/nonexistent/p.csv: does not exist");
}

TEST(CsvFile, WrittenLinesReadBackAsTheyWere) {
  const std::vector<std::string> fields = {"plain", "SMITH, John", "say \"hi\"", "two\nlines", "", " padded "};
  CsvTable t;
  std::string error;
  // A header line goes first, as the parser would otherwise take the fields under test for column
  // names.
  ASSERT_TRUE(ParseCsv(CsvLine({"a", "b", "c", "d", "e", "f"}) + CsvLine(fields), "w.csv", t, error)) << error;
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].fields, fields);
  EXPECT_EQ(CsvLine({"a", "b"}), "a,b\r\n");
}

TEST(CsvFile, AFileIsWrittenWholeOrNotAtAll) {
  testkit::TempDirectory dir;
  std::string error;
  ASSERT_TRUE(WriteFileWhole(dir.path() + "/out.csv", "a,b\r\n", error)) << error;
  EXPECT_EQ(dir.Read("out.csv"), "a,b\r\n");
  EXPECT_FALSE(WriteFileWhole(dir.path() + "/missing/out.csv", "x", error));
  EXPECT_NE(error.find("missing/out.csv: cannot be written"), std::string::npos) << error;
}

}  // namespace
