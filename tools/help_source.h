// The help text sources: one file per topic in the help folder, named after the topic
// (MAINMENU.txt holds the screens of topic "MAINMENU"). Lines before the first screen are notes
// for whoever edits the file. Each screen starts with a line
//   @@ 0001 TITLE OF THE SCREEN
// (the screen number, then the title line), followed by its text lines, at most 24 of 40
// characters; blank lines at the end of a screen are dropped.
#pragma once
#include <string>
#include <vector>

struct HelpScreen {
  std::string topic;  // at most 8 characters, upper case
  int number = 0;     // 1-9999
  std::string title;
  std::vector<std::string> lines;
};

// Reads every *.txt file of the folder, topics in name order, screens in file order. False with
// a message naming the file and line on the first fault.
bool ReadHelpSources(const std::string& folder, std::vector<HelpScreen>& screens, std::string& error);
// Reads one topic's file (the topic is the file's name without its extension).
bool ReadHelpFile(const std::string& path, std::vector<HelpScreen>& screens, std::string& error);
