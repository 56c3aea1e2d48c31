/*
 * Shows the play types in two windows of twelve and lets the commissioner rename types 19 to 24.
 * The fixed names are printed straight on the screen, while the six editable ones go through a
 * SetUpForm filled from TheLeague.PlayTypeNames. Once the form ends, by whatever key, its values
 * replace those names in memory.
 */
#include "setup/play_type_setup.h"

#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/system_layout.h"
#include "setup/setup_form.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

constexpr int FirstRow = 11;
constexpr int TypesPerWindow = 12;
constexpr int LeftNumberCol = 5;
constexpr int LeftNameCol = 9;
constexpr int RightNumberCol = 46;
constexpr int RightNameCol = 50;
constexpr int FirstUserType = 19;
constexpr int PlayTypeHelp = 50;

}  // namespace

void SetUpPlayTypes() {
  const int left = OpenSetUpWindow(8, 2, 23, 38, "PRE-DEFINED PLAY TYPES");
  const int right = OpenSetUpWindow(8, 43, 23, 79, "USER-DEFINED PLAY TYPES");
  const int attr = TheToolkit.BodyAttr[FormScheme];
  for (int k = 1; k <= TypesPerWindow; ++k) {
    const int row = FirstRow + k - 1;
    const int own = TypesPerWindow + k;
    PrintAt(PadLeft(std::to_string(k), 2) + ".", row, LeftNumberCol, attr);
    PrintAt(PadRight(TheLeague.PlayTypeNames[static_cast<size_t>(k)], PlayTypeNameWidth), row, LeftNameCol, attr);
    PrintAt(std::to_string(own) + ".", row, RightNumberCol, attr);
    // Numbers 13 to 24 are all printed, but from 19 on the name is left to the form field.
    if (own < FirstUserType) PrintAt(PadRight(TheLeague.PlayTypeNames[static_cast<size_t>(own)], PlayTypeNameWidth), row, RightNameCol, attr);
  }
  ShowKeyLegend("", "", "F1=Help!ESC=Setup Menu!F8=Delete Field");

  SetUpForm form;
  // Type 19 becomes field 1 on row 17, level with its printed number; the read-back below relies
  // on this order.
  for (int t = FirstUserType; t <= PlayTypeCount; ++t)
    form.Add({FirstRow + t - TypesPerWindow - 1, RightNameCol, PlayTypeNameWidth, PlayTypeHelp, false},
             TrimText(TheLeague.PlayTypeNames[static_cast<size_t>(t)]));
  int field = 1;
  RunSetUpForm(form, field);
  for (int t = FirstUserType; t <= PlayTypeCount; ++t)
    TheLeague.PlayTypeNames[static_cast<size_t>(t)] = form.values[static_cast<size_t>(t - FirstUserType + 1)];
  CloseWindow(right);
  CloseWindow(left);
}
