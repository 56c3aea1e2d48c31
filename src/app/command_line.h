// The command line, read into one value before anything runs: what to do, the path it names, and
// the options of a league run.
#pragma once
#include <string>
#include <vector>

// The options of a league run, from the words after the program name taken as one text (as the
// DOS program read its command tail): "S" first skips the title picture (the program restarting
// itself passes it), "INPUTHELP" anywhere makes the help screens editable. Case does not matter.
struct RunOptions {
  bool skipTitle = false;
  bool helpEdit = false;
};
RunOptions ReadRunOptions(const std::string& commandTail);

enum class CommandAction {
  RunLeague,     // the league in the current directory
  ShowUsage,     // --help, -h
  ShowVersion,   // --version, -V (alone)
  InitLeague,    // --init DIR [--nfl YEAR]
  ViewFile,      // --view FILE
  WriteStandingsPng,  // --png FILE
  ShowKeyCodes,  // --keys
  ImportPlays,   // --import-plays FILE.csv WEEK [--replace]
  ImportRoster,  // --import-roster FILE.csv
  ExportTables,  // --export DIR
  PublishPages,  // --publish DIR
  Refuse,        // a bad command line: error says why (exit status 2)
};

struct CommandLine {
  CommandAction action = CommandAction::RunLeague;
  std::string path{};  // the DIR of --init, --export or --publish, the FILE of --view, --png or an import
  std::string week{};  // the WEEK of --import-plays
  int season = 0;        // the YEAR of --init DIR --nfl YEAR; 0: the league of 1992
  bool replace = false;  // --replace after it: an update file already there may be replaced
  RunOptions options{};
  std::string error{};
};

// args: the words after the program name. --help (-h), --init, --import-plays, --import-roster,
// --export and --publish act as soon as they are read (what follows them is not looked at, but
// for --replace after --import-plays and --nfl YEAR after --init DIR); --version (-V) too, but
// refuses any word after it; --view, --png and --keys are noted and the reading
// goes on (--png wins over --keys, which wins over --view);
// any other word starting with "--" is refused; the remaining words are the command tail.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
