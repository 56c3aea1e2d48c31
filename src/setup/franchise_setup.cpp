/*
 * Edits the franchise names in a form and rebuilds the franchise table in TheLeague from it. While
 * the form is open the names live only in its values; F2 hands a copy of them to the division
 * screen and then returns to the same form. When the form ends for good, the table, the count and
 * the joined list are made anew from those values.
 */
#include "setup/franchise_setup.h"

#include "base/league_state.h"
#include "base/text.h"
#include "data/system_layout.h"
#include "machine/keys.h"
#include "setup/division_setup.h"
#include "setup/setup_form.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int FirstRow = 12;
constexpr int LeftCol = 9;
constexpr int RightCol = 49;
constexpr int FranchiseHelp = 20;
constexpr int RowsPerColumn = 8;

void OddCountNotice() {
  int win = 0;
  ShowPopup("You Cannot Get Team vs Team Reports!Unless You Have an Equal Number of Teams", AlertScheme, false, win);
  Pause(5);
  CloseWindow(win);
}

}  // namespace

std::string FranchiseNameFault(const FranchiseNameFields& names, int field, const std::string& name) {
  // The names are later joined into FranchiseList with "!" between them, so a "!" inside a name
  // would split it in two.
  if (name.find('!') != std::string::npos) return "'!' Not Allowed in Franchise Names";
  // Blank fields are allowed any number of times, so they must pass before the duplicate check.
  if (name.empty()) return "";
  // The field's own number is left out, or an unchanged name would clash with itself.
  for (int k = 1; k <= MaxFranchises; ++k)
    if (k != field && TrimText(names[static_cast<size_t>(k)]) == name) return "Duplicate Franchise Names Not Allowed";
  return "";
}

void SetUpFranchises() {
  const int win = OpenSetUpWindow(8, 2, 20, 79, "FRANCHISE SET UP AND DRAFT ORDER");
  PrintAt("Franchise Name", FirstRow - 1, LeftCol, TheToolkit.BodyAttr[FormScheme]);
  PrintAt("Franchise Name", FirstRow - 1, RightCol, TheToolkit.BodyAttr[FormScheme]);
  ShowKeyLegend(" ", "F1=Help!!", "ESC=Setup Menu!F2=Set Up Divisions!F8=Delete Field");

  SetUpForm form;
  form.endKeys = {KeyF2};
  for (int k = 1; k <= MaxFranchises; ++k) {
    // Fields 1 to 8 fill the left column and 9 to 16 the right: field 8 is on row 19, field 9 back
    // on row 12.
    const int row = FirstRow + (k - 1) % RowsPerColumn;
    const int col = k <= RowsPerColumn ? LeftCol : RightCol;
    PrintAt(PadLeft(std::to_string(k), 2) + ".", row, col - 4, TheToolkit.BodyAttr[FormScheme]);
    form.Add({row, col, FranchiseNameWidth, FranchiseHelp, false}, TrimText(TheLeague.FranchiseNames[static_cast<size_t>(k)]));
  }
  auto fields = [&form] {
    FranchiseNameFields names;
    for (int k = 1; k <= MaxFranchises; ++k) names[static_cast<size_t>(k)] = form.values[static_cast<size_t>(k)];
    return names;
  };
  form.accept = [&](int field, std::string& text) {
    const std::string fault = FranchiseNameFault(fields(), field, text);
    if (fault.empty()) return true;
    // One line: the "!" the name may not hold is shown, not taken for a line break.
    ShowMessageLines({fault}, MessageError);
    return false;
  };

  int field = 1;
  // The division screen puts up its own key legend, so this one is shown again after it. The field
  // number is kept, so the form goes on where it was left.
  while (RunSetUpForm(form, field) == KeyF2) {
    DivisionSetUp(fields());
    ShowKeyLegend(" ", "F1=Help!!", "ESC=Setup Menu!F2=Set Up Divisions!F8=Delete Field");
  }
  CloseWindow(win);

  // The names in field order, numbered without the blank fields, as they will be stored.
  TheLeague.FranchiseNames.fill("");
  TheLeague.FranchiseNames[0] = std::string(FranchiseNameWidth, ' ');
  TheLeague.FranchiseCount = 0;
  TheLeague.FranchiseList.clear();
  // Entry 0 is not filled by the form and is skipped as blank. Names in fields 1 and 4 become
  // franchises 1 and 2, with the list "first!second".
  for (const std::string& name : fields()) {
    if (name.empty()) continue;
    TheLeague.FranchiseNames[static_cast<size_t>(++TheLeague.FranchiseCount)] = name;
    if (!TheLeague.FranchiseList.empty()) TheLeague.FranchiseList += "!";
    TheLeague.FranchiseList += name;
  }
  if (TheLeague.FranchiseCount % 2 != 0) OddCountNotice();
}
