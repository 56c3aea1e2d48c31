/*
 * Runs the division choice for the franchise names handed in and stores the result in TheLeague. A
 * count that cannot have divisions ends in a message with nothing changed. Otherwise the user says
 * whether divisions are wanted, edits their names in one window per division with the members
 * listed below, and picks the playoff weeks. Both a Yes and a No end in SaveSetUp, which therefore
 * has to come after the last setting is made.
 */
#include "setup/division_setup.h"

#include <array>

#include "base/league_state.h"
#include "base/text.h"
#include "machine/keys.h"
#include "setup/setup_form.h"
#include "setup/setup_save.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int DivisionNameFieldWidth = 20;

// All values are screen rows and columns. The name field sits on the row just under the top edge,
// so a box with top 10 has its name on row 11.
struct Box {
  int top, left, bottom, right;
  int nameRow, nameCol;
};

// The windows by number of divisions (2, 3, 4), with where each division's name is edited.
const std::array<Box, 2> TwoBoxes = {{{10, 10, 17, 33, 11, 12}, {10, 43, 17, 66, 11, 45}}};
const std::array<Box, 3> ThreeBoxes = {{{7, 4, 14, 27, 8, 6}, {15, 29, 22, 52, 16, 31}, {7, 54, 14, 77, 8, 56}}};
const std::array<Box, 4> FourBoxes = {
    {{7, 8, 13, 33, 8, 11}, {7, 49, 13, 74, 8, 52}, {17, 8, 23, 33, 18, 11}, {17, 49, 23, 74, 18, 52}}};

// Returns the first box of the layout without a length, so the caller may read only as many boxes
// as the number it asked for. Any other number gives nullptr, and the name editing is then
// skipped.
const Box* BoxesFor(int divisions) {
  switch (divisions) {
    case 2:
      return TwoBoxes.data();
    case 3:
      return ThreeBoxes.data();
    case 4:
      return FourBoxes.data();
    default:
      return nullptr;
  }
}

// The franchise names closed up in number order (entry f is franchise f).
FranchiseNameFields Numbered(const FranchiseNameFields& names) {
  // With names in fields 1, 3 and 4 only, they become entries 1, 2 and 3; blanks in between take
  // no number.
  FranchiseNameFields numbered;
  int n = 0;
  for (int k = 1; k <= MaxFranchises; ++k) {
    const std::string name = TrimText(names[static_cast<size_t>(k)]);
    if (!name.empty()) numbered[static_cast<size_t>(++n)] = name;
  }
  return numbered;
}

// Opens one window per division with its members listed, then edits the names in them.
void EditDivisionNames(const FranchiseNameFields& names, int divisions) {
  const Box* boxes = BoxesFor(divisions);
  if (boxes == nullptr) return;
  DivisionLists lists;
  DivisionMembers(names, lists);
  const FranchiseNameFields numbered = Numbered(names);

  std::array<int, DivisionCount + 1> windows{};
  SetUpForm form;
  form.helpTopic = "DIVISN";
  for (int d = 1; d <= divisions; ++d) {
    const Box& b = boxes[d - 1];
    const int win = OpenWindow(b.top, b.left, b.bottom, b.right, FormScheme);
    windows[static_cast<size_t>(d)] = win;
    const std::string& members = lists[static_cast<size_t>(d)];
    for (size_t i = 0; i + 1 < members.size(); i += 2) {
      // Members are two-digit franchise numbers run together: "0305" prints franchise 3 on row 3
      // of the window and franchise 5 on row 4.
      const int f = static_cast<int>(TextValue(members.substr(i, 2)));
      PrintAt(numbered[static_cast<size_t>(f)], 3 + static_cast<int>(i / 2), 3, TheToolkit.BodyAttr[FormScheme], win);
    }
    form.Add({b.nameRow, b.nameCol, DivisionNameFieldWidth, 1, false}, TheLeague.DivisionNames[static_cast<size_t>(d)]);
  }
  ShowKeyLegend("", "", "ESC=Setup Menu!F8=DELETE-FIELD!F1=Help");
  int field = 1;
  RunSetUpForm(form, field);
  for (int d = 1; d <= divisions; ++d) TheLeague.DivisionNames[static_cast<size_t>(d)] = form.values[static_cast<size_t>(d)];
  // Last opened, first closed.
  for (int d = divisions; d >= 1; --d) CloseWindow(windows[static_cast<size_t>(d)]);
  // The form's keys are over: the menus that follow take none of them.
  ShowKeyLegend(" ", " ", " ");
}

// The menu runs from long to short, so items 2, 3 and 4 give 3, 2 and 1 weeks. Leaving the menu
// counts as no playoffs.
int ChoosePlayoffWeeks() {
  const Choice answer = PickMenu("Select Number of Weeks of Playoffs",
                                 "A  No Playoffs!B  3 Weeks - 8 Teams in Playoffs!C  2 Weeks - 4 Teams in Playoffs!"
                                 "D  1 Week - 2 Teams in Playoffs",
                                 MenuScheme, 2);
  if (answer.outcome != Outcome::Chosen) return 0;
  switch (answer.item) {
    case 2:
      return 3;
    case 3:
      return 2;
    case 4:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void DivisionSetUp(const FranchiseNameFields& names) {
  const int n = CountFranchiseNames(names);
  if (!DivisionsPossible(n)) {
    ShowMessage("You Don't Have the Correct Number of Franchises.!The Number of Franchises Must be 8 or More,!"
                "and Evenly Divisible by 2.",
                MessageError);
    return;
  }
  const Choice answer = PickMenu("Do You Want to Use Divisions", "Yes!No", MenuScheme, 1);
  // Leaving the question counts as No, and without divisions the playoff weeks go back to 0.
  if (answer.outcome != Outcome::Chosen || answer.item != 1) {
    TheLeague.DivisionsInUse = false;
    TheLeague.PlayoffWeeks = 0;
    SaveSetUp();
    return;
  }
  TheLeague.DivisionsInUse = true;
  EditDivisionNames(names, DivisionCountFor(n));
  TheLeague.PlayoffWeeks = ChoosePlayoffWeeks();
  SaveSetUp();
}
