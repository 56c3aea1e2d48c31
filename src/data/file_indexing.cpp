/*
 * Shows a menu in a loop and rebuilds the indexes of the table chosen, returning to the menu after
 * each rebuild until the user leaves.
 */
#include "data/file_indexing.h"

#include <string>
#include <vector>

#include "data/file_definitions.h"
#include "data/rebuild_indexes.h"
#include "shell/colours.h"
#include "shell/league_state.h"
#include "shell/menus.h"
#include "shell/screen.h"
#include "shell/windows.h"

void FileIndexing() {
  CloseWindow(LoadingWindow);
  LoadingWindow = 0;
  HelpContext = "FILEINDX";
  const std::vector<std::string> items = {"A!Point Assignment File", "B!Player File", "C!Play File", "X!MAIN MENU"};
  for (;;) {
    ShowHeader("FILE INDEXING");
    ShowKeyLegend(" ", " ", " ");
    int choice = 1;
    // Choices 1 to 3 follow the order of items, so the two must change together. The fourth item
    // and any other result end the function.
    switch (MenuBox("Select Option", items, 1, 0, MenuScheme, choice, "", "F1=Help!!")) {
      case 1:
        RebuildIndexes(PointsFile, "POINT FILE");
        break;
      case 2:
        RebuildIndexes(PlayersFile, "PLAYER FILE");
        break;
      case 3:
        RebuildIndexes(PlaysFile, "PLAY FILE");
        break;
      default:
        return;
    }
  }
}
