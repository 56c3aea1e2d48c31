// A fresh league directory with the file definitions set up and an empty system file open.
#pragma once
#include <gtest/gtest.h>

#include "dbase/data_file.h"
#include "dbase/index_file.h"
#include "data/file_access.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "testkit/league_fixture.h"
#include "testkit/scripted.h"

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpFileDefinitions();
    DefineWeekPlaysFile(Week{1});
    ASSERT_EQ(CreateSystemFile("SYSTEMP.DAT", std::string(SystemFileLength, ' ')).code, 0);
  }
  void TearDown() override { testkit::StopLeagueData(); }
  std::string SystemText(int position, int width) {
    std::string text;
    EXPECT_EQ(ReadSystemText(position, width, text).code, 0);
    return text;
  }
  // A new table with its indexes, all open, holding count records whose field 2 is "R" + number.
  void MakeTable(int fileNo, int count) {
    ASSERT_TRUE(CreateTable(fileNo, true));
    for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i)
      ASSERT_TRUE(CreateIndex(fileNo, i, true));
    for (int n = 1; n <= count; ++n) {
      std::string rec = BlankRecord(fileNo);
      PutField(rec, fileNo, 2, "R" + std::to_string(n));
      int32_t no = 0;
      ASSERT_EQ(WriteRecord(fileNo, no, rec).code, 0);
      ASSERT_EQ(no, n);
    }
  }
  testkit::TempDirectory dir;
};
