/*
 * Checks the box that reports a failed file operation. A FileResult carries the error code, the
 * table, an index number and the step that failed, and ShowFileResult turns these into one line of
 * text. The key that dismisses the box is queued before the call, and the wording is then looked
 * for in the screens recorded while the box was up.
 */
#include "views/file_errors.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "data/file_definitions.h"
#include "data/table_fields.h"
#include "dbase/errors.h"
#include "machine/keys.h"
#include "machine/video.h"
#include "testkit/league_fixture.h"
#include "testkit/scripted.h"

namespace {

struct WordingCase {
  FileResult result;
  std::string shown;
};

class FileResultBox : public testkit::ScriptedTest, public ::testing::WithParamInterface<WordingCase> {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    SetUpFileDefinitions();
    // Gives WeekPlaysFile its name for week 5, the PLAY05 that the closing cases expect.
    DefineWeekPlaysFile(Week{5});
    keys().recordScreens_ = true;
  }
  void Press(int extended) { testkit::PressEach(keys(), extended); }
};

// The box waits for F10 and says the step, the table and the number as the screens always have.
TEST_P(FileResultBox, SaysTheStepTheTableAndTheNumber) {
  Press(KeyF10);
  ShowFileResult(GetParam().result);
  EXPECT_TRUE(keys().ScreenShowed(GetParam().shown)) << ScreenDump();
}

// The third member chooses the wording: 0 names the table itself, while 6 or 2 gives "INDEX FOR"
// before the table name.
INSTANTIATE_TEST_SUITE_P(
    Wordings, FileResultBox,
    ::testing::Values(WordingCase{{dbase::FileNotFound, PlayersFile, 0, FileAction::Opening}, "ERROR OPENING PLAYERS 101"},
                      WordingCase{{dbase::DamagedIndexHeader, PlayersFile, 6, FileAction::Opening},
                                  "ERROR OPENING INDEX FOR PLAYERS 150"},
                      WordingCase{{dbase::CloseFailed, WeekPlaysFile, 0, FileAction::Closing}, "ERROR CLOSING PLAY05 110"},
                      WordingCase{{dbase::CloseFailed, WeekPlaysFile, 2, FileAction::Closing},
                                  "ERROR CLOSING INDEX FOR PLAY05 110"},
                      WordingCase{{dbase::ReadFailed, PlaysFile, 0, FileAction::Reading}, "ERROR GETTING DATA FROM PLAYS 105"},
                      WordingCase{{dbase::DiskFull, PlaysFile, 0, FileAction::Writing},
                                  "ERROR WRITING TO PLAYS 108 (THE DISK IS FULL)"}),
    [](const ::testing::TestParamInfo<WordingCase>& info) {
      // GoogleTest does not accept spaces or brackets in a test name, so "ERROR CLOSING PLAY05
      // 110" becomes ERRORCLOSINGPLAY05110.
      std::string name;
      for (char c : info.param.shown)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

// Runs once without a parameter, so GetParam must not be called here.
TEST_F(FileResultBox, TheCallersOwnTextComesBeforeTheNumber) {
  Press(KeyF10);
  ShowFileResult("ERROR OPENING PLAYER DATA FILE", FileResult{dbase::AccessDenied, PlayersFile, 0, FileAction::Opening});
  EXPECT_TRUE(keys().ScreenShowed("ERROR OPENING PLAYER DATA FILE 102")) << ScreenDump();
}

}  // namespace
