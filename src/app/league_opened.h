// The league of the current directory opened for a command that runs without the screen: the
// system file checked and open (the deleted-record chains live there), the league state loaded,
// the file definitions set up. The system file closes when the value goes.
#pragma once
#include <string>

class LeagueOpened {
 public:
  LeagueOpened() = default;
  LeagueOpened(const LeagueOpened&) = delete;
  LeagueOpened& operator=(const LeagueOpened&) = delete;
  ~LeagueOpened();
  // False with a message when the directory holds no league or its SYSTEMP.DAT cannot be
  // opened or is damaged.
  bool Open(std::string& error);
};
