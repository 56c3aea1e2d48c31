#include "views/file_indexing.h"

#include <string>
#include <vector>

#include "data/file_definitions.h"
#include "views/rebuild_indexes.h"
#include "ui/colours.h"
#include "base/league_state.h"
#include "machine/dos.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

// The week play table of the current week; one that is not there is said, not made: the update
// makes it from the week's update file.
void RebuildWeekPlays() {
  DefineWeekPlaysFile(TheLeague.CurrentWeek);
  if (!FileExists(DataFileName(WeekPlaysFile))) {
    ShowMessage("THERE IS NO " + WeekPlaysTitle(TheLeague.CurrentWeek) + "!" + DataFileName(WeekPlaysFile) +
                    " IS MADE BY THE WEEKLY UPDATE",
                MessageErrorWait);
    return;
  }
  RebuildIndexes(WeekPlaysFile, WeekPlaysTitle(TheLeague.CurrentWeek));
}

}  // namespace

void FileIndexing() {
  CloseWindow(TheLeague.LoadingWindow);
  TheLeague.LoadingWindow = 0;
  TheLeague.HelpContext = "FILEINDX";
  // The help file's index too: without it F1 shows nothing, and nothing else rebuilds it.
  const std::vector<std::string> items = {"A!Point Assignment File", "B!Player File", "C!Play File", "D!Help File",
                                          "E!Week Play File", "X!MAIN MENU"};
  for (;;) {
    ShowHeader("FILE INDEXING");
    ShowKeyLegend(" ", " ", " ");
    const Choice picked = MenuBox({.title = "Select Option", .items = items, .scheme = MenuScheme, .legend = "F1=Help!!"});
    if (picked.outcome != Outcome::Chosen) return;
    switch (picked.item) {
      case 1:
        RebuildIndexes(PointsFile, "POINT FILE");
        break;
      case 2:
        RebuildIndexes(PlayersFile, "PLAYER FILE");
        break;
      case 3:
        RebuildIndexes(PlaysFile, "PLAY FILE");
        break;
      case 4:
        RebuildIndexes(HelpFile, "HELP FILE");
        break;
      case 5:
        RebuildWeekPlays();
        break;
      default:
        return;
    }
  }
}
