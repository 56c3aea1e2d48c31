/*
 * Edits the draft and start counts of the positions, and the code and name of the user-defined
 * ones, in one form spread over two windows. FillForm loads it from TheLeague, and the order of
 * its calls fixes the field numbers that the totals, the checks and StorePositions work out again
 * by arithmetic. Totals are redrawn from the form after each accepted or cleared count. When the
 * form ends, by whatever key, its values are copied back to TheLeague in memory.
 */
#include "setup/position_setup.h"

#include <array>
#include <string>

#include "base/league_state.h"
#include "base/text.h"
#include "data/system_layout.h"
#include "setup/setup_form.h"
#include "ui/colours.h"
#include "ui/toolkit.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace {

// Screen rows of the pre-defined positions 1-9 (the DT line comes after "OR").
constexpr std::array<int, FixedPositionCount> FixedRows = {11, 12, 13, 14, 15, 17, 18, 19, 21};
// Runs parallel to FixedRows: the label and the row at one index belong to the same position, and
// index 0 is position 1.
constexpr std::array<const char*, FixedPositionCount> FixedLabels = {
    "QB-Quarterbacks...:", "RB-Running Backs..:", "WR-Wide Receivers.:", "TE-Tight Ends.....:", "K -Kickers........:",
    "ST-Special Teams..:", "LB-Linebackers....:", "DB-Defensive Backs:", "DT-Defensive Teams:"};
constexpr int LabelCol = 5;
constexpr int FixedDraftCol = 25;
constexpr int FixedStartCol = 33;
constexpr int CodeCol = 45;
constexpr int NameCol = 48;
constexpr int UserDraftCol = 66;
constexpr int UserStartCol = 74;
constexpr int FirstUserRow = 11;
constexpr int TotalsRow = 23;
constexpr int CountWidth = 2;

constexpr int FixedFields = 2 * FixedPositionCount;           // 1-18
constexpr int UserFieldsPerRow = 4;                           // code, description, #Draft, #Start
constexpr int FirstUserField = FixedFields + 1;               // 19

constexpr int FixedDraftHelp = 21;  // 21-38 in field order
constexpr int CodeHelp = 39;
constexpr int NameHelp = 40;
constexpr int DraftHelp = 41;
constexpr int StartHelp = 42;

std::string Padded(const std::string& text, int width) { return text.empty() ? "" : PadRight(text, width); }

// A limit of zero shows as an empty field.
std::string CountText(int n) { return n == 0 ? "" : std::to_string(n); }

bool IsCountField(int field) {
  if (field < FirstUserField) return true;
  // User fields repeat in fours from 19, so field 21 gives 2 % 4 = 2, a count, and field 23 gives
  // 4 % 4 = 0, the code of the second row.
  const int part = (field - FirstUserField) % UserFieldsPerRow;
  return part >= 2;
}

// Every field's value: the pre-defined counts first, then the user-defined rows.
void FillForm(SetUpForm& form) {
  for (int k = 1; k <= FixedPositionCount; ++k) {
    const int row = FixedRows[static_cast<size_t>(k - 1)];
    const auto p = static_cast<size_t>(k);
    // Position 3 gets fields 5 and 6 with help screens 25 and 26.
    form.Add({row, FixedDraftCol, CountWidth, FixedDraftHelp + 2 * (k - 1), true}, CountText(TheLeague.DraftLimit[p]));
    form.Add({row, FixedStartCol, CountWidth, FixedDraftHelp + 2 * (k - 1) + 1, true}, CountText(TheLeague.StartLimit[p]));
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const int row = FirstUserRow + k - 1;
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    // Slot 2 is position 11 on row 12 and takes fields 23 to 26.
    form.Add({row, CodeCol, UserPositionCodeWidth, CodeHelp, false}, TrimText(TheLeague.PositionCodes[p]));
    form.Add({row, NameCol, UserPositionNameWidth, NameHelp, false}, TrimText(TheLeague.PositionTitles[p]));
    form.Add({row, UserDraftCol, CountWidth, DraftHelp, true}, CountText(TheLeague.DraftLimit[p]));
    form.Add({row, UserStartCol, CountWidth, StartHelp, true}, CountText(TheLeague.StartLimit[p]));
  }
}

int Count(const SetUpForm& form, int field) { return static_cast<int>(TextValue(form.values[static_cast<size_t>(field)])); }

void ShowTotals(const SetUpForm& form) {
  // Adds up the form's own values, not the stored limits, so changes not yet copied back count.
  std::array<int, 4> sums{};  // pre-defined #Draft, #Start, user-defined #Draft, #Start
  for (int k = 1; k <= FixedPositionCount; ++k) {
    sums[0] += Count(form, 2 * k - 1);
    sums[1] += Count(form, 2 * k);
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    const int first = FirstUserField + UserFieldsPerRow * (k - 1);
    sums[2] += Count(form, first + 2);
    sums[3] += Count(form, first + 3);
  }
  const int attr = TheToolkit.BodyAttr[FormScheme];
  // Padding to two characters lets a total that drops from 10 to 9 cover the old tens digit.
  PrintAt(PadLeft(std::to_string(sums[0]), CountWidth), TotalsRow, FixedDraftCol, attr);
  PrintAt(PadLeft(std::to_string(sums[1]), CountWidth), TotalsRow, FixedStartCol, attr);
  PrintAt(PadLeft(std::to_string(sums[2]), CountWidth), TotalsRow, UserDraftCol, attr);
  PrintAt(PadLeft(std::to_string(sums[3]), CountWidth), TotalsRow, UserStartCol, attr);
}

void DrawLabels() {
  const int attr = TheToolkit.BodyAttr[FormScheme];
  PrintAt("Position", 10, LabelCol, attr);
  // The six-character heading starts two columns early to sit centred over its two-character
  // field: columns 23 to 28 over 25 and 26.
  PrintAt("#Draft", 10, FixedDraftCol - 2, attr);
  PrintAt("#Start", 10, FixedStartCol - 2, attr);
  for (int k = 0; k < FixedPositionCount; ++k) PrintAt(FixedLabels[static_cast<size_t>(k)], FixedRows[static_cast<size_t>(k)], LabelCol, attr);
  PrintAt("OR", 20, LabelCol, attr);
  PrintAt("TOTAL PLAYERS..:", TotalsRow, LabelCol, attr);
  PrintAt("Position", 10, CodeCol, attr);
  PrintAt("#Draft", 10, UserDraftCol - 2, attr);
  PrintAt("#Start", 10, UserStartCol - 2, attr);
  PrintAt("TOTAL PLAYERS..:", TotalsRow, CodeCol, attr);
}

// Codes and titles of the pre-defined positions are not written, since the form edits only their
// counts.
void StorePositions(const SetUpForm& form) {
  for (int k = 1; k <= FixedPositionCount; ++k) {
    TheLeague.DraftLimit[static_cast<size_t>(k)] = Count(form, 2 * k - 1);
    TheLeague.StartLimit[static_cast<size_t>(k)] = Count(form, 2 * k);
  }
  for (int k = 1; k <= UserPositionSlots; ++k) {
    // Mirrors the order in FillForm: slot 11 starts at field 19 + 4 * 10 = 59 and goes to position
    // 20.
    const int first = FirstUserField + UserFieldsPerRow * (k - 1);
    const auto p = static_cast<size_t>(FixedPositionCount + k);
    // A blank row stays empty, as a position not in use reads from the system file.
    TheLeague.PositionCodes[p] = Padded(form.values[static_cast<size_t>(first)], UserPositionCodeWidth);
    TheLeague.PositionTitles[p] = Padded(form.values[static_cast<size_t>(first + 1)], UserPositionNameWidth);
    TheLeague.DraftLimit[p] = Count(form, first + 2);
    TheLeague.StartLimit[p] = Count(form, first + 3);
  }
}

}  // namespace

void SetUpPositions() {
  const int left = OpenSetUpWindow(7, 2, 24, 38, "PRE-DEFINED POSITIONS");
  const int right = OpenSetUpWindow(7, 43, 24, 79, "USER-DEFINED POSITIONS");
  DrawLabels();
  ShowKeyLegend("", "", "F1=Help!ESC=Setup Menu!F8=Delete Field");

  SetUpForm form;
  FillForm(form);
  // Needs the filled form, since the totals come from its values.
  ShowTotals(form);
  form.accept = [&form](int field, std::string& text) {
    if (!IsCountField(field)) return true;
    if (!text.empty() && !IsFormNumber(text)) {
      ShowMessage("Invalid Number", MessageError);
      return false;
    }
    // Rewrites the number without leading zeros, so "07" becomes "7"; an emptied field stays
    // empty.
    if (!text.empty()) text = std::to_string(static_cast<int>(TextValue(text)));
    // The totals include the value about to be stored.
    const std::string before = form.values[static_cast<size_t>(field)];
    form.values[static_cast<size_t>(field)] = text;
    ShowTotals(form);
    // The old value goes back because this is only a preview; the accepted one leaves through
    // text.
    form.values[static_cast<size_t>(field)] = before;
    return true;
  };
  form.cleared = [&form](int field) {
    if (IsCountField(field)) ShowTotals(form);
  };
  int field = 1;
  RunSetUpForm(form, field);
  StorePositions(form);
  CloseWindow(right);
  CloseWindow(left);
}
