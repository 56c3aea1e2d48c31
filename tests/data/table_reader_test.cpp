// Tables written by the file access layer, read back by independent dBASE readers (Perl XBase's
// dbf_dump and dbview): every field of every record as written.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "testkit/data_fixture.h"
#include "testkit/command.h"

namespace {

constexpr int TestFile = 6;  // the definition slot the program leaves unassigned

// Lines of the output, or fields of a line (a separator at the end of a line ends an empty field).
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (separator != '\n' && !text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

class TableReaderTest : public DataTest {
 protected:
  // A table whose fields take every width from first to last, filled with count records of
  // random text; record 3 is deleted. Returns the records as written.
  std::vector<std::string> WriteTable(int first, int last, int count) {
    std::string widths = "01";
    char w[4];
    for (int width = first; width <= last; ++width) {
      std::snprintf(w, sizeof w, "%02d", width);
      widths += w;
    }
    FileDefinition d;
    d.name = "WIDTHS";
    d.fieldCount = int(widths.size()) / 2;
    d.recordLength = 1 + (first + last) * (last - first + 1) / 2;
    FileDefinitions[TestFile] = d;
    FieldWidthLists[TestFile] = widths;
    FieldStartLists[TestFile] = FieldStarts(widths);
    EXPECT_TRUE(CreateTable(TestFile, true));
    std::mt19937 rng{unsigned(first)};
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-/'&()";
    std::vector<std::string> records;
    for (int r = 1; r <= count; ++r) {
      std::string rec = BlankRecord(TestFile);
      for (int f = 2; f <= d.fieldCount; ++f) {
        const int width = FieldWidth(TestFile, f);
        std::string value;
        const size_t length = rng() % 4 == 0 ? size_t(width) : rng() % size_t(width + 1);
        for (size_t i = 0; i < length; ++i) value += letters[rng() % letters.size()];
        if (!value.empty()) value[0] = 'X';  // no leading blank
        PutField(rec, TestFile, f, value);
      }
      int32_t n = 0;
      EXPECT_EQ(WriteRecord(TestFile, n, rec).code, 0);
      records.push_back(rec);
    }
    EXPECT_TRUE(DeleteRecord(TestFile, 3));
    EXPECT_TRUE(ReadRecord(TestFile, 3, records[2]));
    EXPECT_TRUE(CloseTable(TestFile));
    return records;
  }
  void TearDown() override {
    FileDefinitions[TestFile] = FileDefinition{};
    DataTest::TearDown();
  }
};

TEST_F(TableReaderTest, PerlXBaseReadsEveryFieldWidth) {
  if (!testkit::ProgramInstalled("dbf_dump")) GTEST_SKIP() << "dbf_dump (Debian package libdbd-xbase-perl) is not installed";
  for (auto [first, last] : {std::pair{1, 60}, std::pair{61, 99}}) {
    SCOPED_TRACE(first);
    const std::vector<std::string> records = WriteTable(first, last, 25);
    const std::string output = testkit::CommandOutput("dbf_dump --fs '|' WIDTHS.DAT 2>&1");
    const std::vector<std::string> lines = Split(output, '\n');
    // dbf_dump skips only records marked "*", so the deleted record (marked "~") is listed too.
    ASSERT_EQ(lines.size(), records.size()) << output;
    for (size_t r = 0; r < records.size(); ++r) {
      const std::vector<std::string> fields = Split(lines[r], '|');
      ASSERT_EQ(int(fields.size()), last - first + 1) << lines[r];
      for (int f = 2; f <= last - first + 2; ++f)
        EXPECT_EQ(TrimBlanks(fields[size_t(f) - 2]), GetField(records[r], TestFile, f)) << "record " << r + 1 << " field " << f;
    }
  }
}

TEST_F(TableReaderTest, DbviewReadsEveryFieldWidthAndTheStatusByte) {
  if (!testkit::ProgramInstalled("dbview")) GTEST_SKIP() << "dbview (Debian package dbview) is not installed";
  for (auto [first, last] : {std::pair{1, 60}, std::pair{61, 99}}) {
    SCOPED_TRACE(first);
    const std::vector<std::string> records = WriteTable(first, last, 25);
    const std::string output = testkit::CommandOutput("dbview -b -D -d '|' WIDTHS.DAT 2>&1");
    const std::vector<std::string> lines = Split(output, '\n');
    ASSERT_EQ(lines.size(), records.size()) << output;
    for (size_t r = 0; r < records.size(); ++r) {
      const std::vector<std::string> fields = Split(lines[r], '|');
      ASSERT_GE(int(fields.size()), last - first + 2) << lines[r];
      EXPECT_EQ(fields[0].substr(0, 1), records[r].substr(0, 1)) << "status of record " << r + 1;
      for (int f = 2; f <= last - first + 2; ++f)
        EXPECT_EQ(TrimBlanks(fields[size_t(f) - 1]), GetField(records[r], TestFile, f)) << "record " << r + 1 << " field " << f;
    }
  }
}

}  // namespace
