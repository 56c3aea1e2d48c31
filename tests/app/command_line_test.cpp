/*
 * Checks that ParseCommandLine turns a list of words into the right action, path and options. Each
 * row of one table holds the words and the expected result; a single loop parses them and compares
 * every column, naming the row that differs. An error text must come with a refusal and with no
 * other action. The season, the replace flag and the exact wording of two errors have no column,
 * so they are checked one by one after the loop.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The words are those after the program's name, so an empty list is the bare command. A new column
// must also be compared in the loop below, or it tests nothing.
struct Case {
  const char* name;
  std::vector<std::string> args;
  CommandAction action;
  std::string path;
  bool skipTitle;
  bool helpEdit;
};

TEST(CommandLine, EachFormBecomesOneValue) {
  using A = CommandAction;
  // The place of the S decides: "INPUTHELP S" does not skip the title, while "--view R.PRN S"
  // does, because the option has taken its own two words and S is the first one left. Rows that
  // end in usage, version or refusal expect both options false, even after an S.
  const std::vector<Case> cases = {
      {"nothing runs the league", {}, A::RunLeague, "", false, false},
      {"S skips the title", {"S"}, A::RunLeague, "", true, false},
      {"lower case counts", {"s", "inputhelp"}, A::RunLeague, "", true, true},
      {"INPUTHELP anywhere", {"X", "INPUTHELP"}, A::RunLeague, "", false, true},
      {"the tail is one text: a first word beginning with S skips", {"Start"}, A::RunLeague, "", true, false},
      {"S later does not skip", {"INPUTHELP", "S"}, A::RunLeague, "", false, true},
      {"--help acts at once", {"--help", "--frobnicate"}, A::ShowUsage, "", false, false},
      {"-h", {"-h"}, A::ShowUsage, "", false, false},
      {"--version", {"--version"}, A::ShowVersion, "", false, false},
      {"-V", {"-V"}, A::ShowVersion, "", false, false},
      {"S before --version", {"S", "--version"}, A::ShowVersion, "", false, false},
      {"nothing after --version", {"--version", "S"}, A::Refuse, "", false, false},
      {"nothing after -V", {"-V", "--frobnicate"}, A::Refuse, "", false, false},
      {"--init takes the next word", {"--init", "dir", "--frobnicate"}, A::InitLeague, "dir", false, false},
      {"--view goes on reading", {"--view", "R.PRN", "S"}, A::ViewFile, "R.PRN", true, false},
      {"--keys wins over --view", {"--view", "R.PRN", "--keys"}, A::ShowKeyCodes, "", false, false},
      {"--png wins over both", {"--keys", "--png", "G.PNG", "--view", "R.PRN"}, A::WriteStandingsPng, "G.PNG", false,
       false},
      {"an unknown option is refused", {"S", "--frobnicate"}, A::Refuse, "", false, false},
      {"--init without a directory", {"--init"}, A::Refuse, "", false, false},
      {"--view without a file", {"--view"}, A::Refuse, "", false, false},
      {"--png without a file", {"--png"}, A::Refuse, "", false, false},
      {"--publish takes the next word", {"--publish", "site", "--frobnicate"}, A::PublishPages, "site", false, false},
      {"--publish without a directory", {"--publish"}, A::Refuse, "", false, false},
      {"--init with a season", {"--init", "dir", "--nfl", "2026"}, A::InitLeague, "dir", false, false},
      {"--nfl without a year", {"--init", "dir", "--nfl"}, A::Refuse, "dir", false, false},
      {"--nfl with a year of two digits", {"--init", "dir", "--nfl", "26"}, A::Refuse, "dir", false, false},
      {"--import-plays with leave to replace", {"--import-plays", "w.csv", "3", "--replace"}, A::ImportPlays, "w.csv", false,
       false},
  };
  for (const Case& c : cases) {
    const CommandLine got = ParseCommandLine(c.args);
    EXPECT_EQ(got.action, c.action) << c.name;
    // Refused rows are compared too: "--init dir --nfl" keeps the path "dir" beside its error,
    // while "--init" alone leaves it empty.
    EXPECT_EQ(got.path, c.path) << c.name;
    EXPECT_EQ(got.options.skipTitle, c.skipTitle) << c.name;
    EXPECT_EQ(got.options.helpEdit, c.helpEdit) << c.name;
    EXPECT_EQ(got.error.empty(), c.action != A::Refuse) << c.name;
  }
  EXPECT_EQ(ParseCommandLine({"--frobnicate"}).error, "unknown option '--frobnicate'");
  EXPECT_EQ(ParseCommandLine({"--init", "dir", "--nfl", "2026"}).season, 2026);
  // Season 0 means that no --nfl was given.
  EXPECT_EQ(ParseCommandLine({"--init", "dir"}).season, 0);
  EXPECT_TRUE(ParseCommandLine({"--import-plays", "w.csv", "3", "--replace"}).replace);
  EXPECT_FALSE(ParseCommandLine({"--import-plays", "w.csv", "3"}).replace);
  EXPECT_EQ(ParseCommandLine({"--version", "extra"}).error, "--version takes no arguments");
}

}  // namespace
