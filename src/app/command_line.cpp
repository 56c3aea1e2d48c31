/*
 * Reads the words after the program name in a single pass and returns one CommandLine value,
 * running nothing itself. Some options settle the action and return on the spot; others are only
 * noted, and words that are not options are gathered into a tail. After the pass the noted options
 * are ranked and the tail is read into the run options, so an action that returned inside the loop
 * leaves those options at their defaults.
 */
#include "app/command_line.h"

#include "base/text.h"

// Only the first character of the tail counts for the title: "s" and "score" both skip it, "x s"
// does not.
RunOptions ReadRunOptions(const std::string& commandTail) {
  const std::string tail = UpperText(commandTail);
  RunOptions o;
  o.skipTitle = !tail.empty() && tail[0] == 'S';
  o.helpEdit = tail.find("INPUTHELP") != std::string::npos;
  return o;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  std::string tail;
  std::string view;
  std::string png;
  bool keyCodes = false;
  auto refuse = [&c](std::string error) {
    c.action = CommandAction::Refuse;
    c.error = std::move(error);
    return c;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.action = CommandAction::ShowUsage;
      return c;
    }
    if (a == "--version" || a == "-V") {
      if (i + 1 < args.size()) return refuse(a + " takes no arguments");
      c.action = CommandAction::ShowVersion;
      return c;
    }
    if (a == "--init") {
      if (i + 1 >= args.size()) return refuse("--init needs a directory");
      c.action = CommandAction::InitLeague;
      c.path = args[i + 1];
      if (i + 2 < args.size() && args[i + 2] == "--nfl") {
        if (i + 3 >= args.size()) return refuse("--nfl needs a season year");
        const std::string& year = args[i + 3];
        // Length and digits are tested before std::stoi, which would throw on text that is not a
        // number.
        if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos)
          return refuse("--nfl needs a season year of four digits, not '" + year + "'");
        c.season = std::stoi(year);
      }
      return c;
    }
    if (a == "--import-plays") {
      if (i + 2 >= args.size()) return refuse("--import-plays needs a CSV file and a week");
      c.action = CommandAction::ImportPlays;
      c.path = args[i + 1];
      c.week = args[i + 2];
      c.replace = i + 3 < args.size() && args[i + 3] == "--replace";
      return c;
    }
    if (a == "--publish") {
      if (i + 1 >= args.size()) return refuse("--publish needs a directory");
      c.action = CommandAction::PublishPages;
      c.path = args[i + 1];
      return c;
    }
    if (a == "--import-roster" || a == "--export") {
      if (i + 1 >= args.size()) return refuse(a + (a == "--export" ? " needs a directory" : " needs a CSV file"));
      c.action = a == "--export" ? CommandAction::ExportTables : CommandAction::ImportRoster;
      c.path = args[i + 1];
      return c;
    }
    if (a == "--view") {
      if (i + 1 >= args.size()) return refuse("--view needs a file");
      // Stepping i over the file name keeps it from being read as an option: in "--view --keys"
      // the file is "--keys".
      view = args[++i];
      continue;
    }
    if (a == "--png") {
      if (i + 1 >= args.size()) return refuse("--png needs a file");
      png = args[++i];
      continue;
    }
    if (a == "--keys") {
      keyCodes = true;
      continue;
    }
    if (a.size() >= 2 && a[0] == '-' && a[1] == '-') return refuse("unknown option '" + a + "'");
    // One blank goes between words: "s" and "inputhelp" give "s inputhelp", which sets both
    // options. A word with a single dash, such as "-x", lands here too.
    if (!tail.empty()) tail += ' ';
    tail += a;
  }
  if (!png.empty()) {
    c.action = CommandAction::WriteStandingsPng;
    c.path = png;
  } else if (keyCodes) {
    c.action = CommandAction::ShowKeyCodes;
  } else if (!view.empty()) {
    c.action = CommandAction::ViewFile;
    c.path = view;
  }
  c.options = ReadRunOptions(tail);
  return c;
}
