// The standard choosers, each in its own pop-up window that it closes before returning: the one-
// or two-column menu box, the pick menu, the scrolling list (with optional in-place editing) and
// the one-field prompt box.
#pragma once
#include <string>
#include <vector>

#include "machine/keys.h"
#include "ui/choice.h"
#include "ui/colours.h"
#include "ui/field_editor.h"

// F1 in a menu calls the toolkit's HelpHook (ui/toolkit.h) with the highlighted item as screen.

// A menu of items "A!League Set Up" (key letter, "!", text) in one or two columns, with a blank
// row between items when spaced. The legend goes on row 25 with rows 23 and 24 shaded; rows 23-25
// are put back afterwards.
struct MenuRequest {
  std::string title{};
  std::vector<std::string> items{};
  int columns = 1;  // 1 or 2
  bool spaced = false;
  int scheme = 0;
  int highlighted = 1;  // the item highlighted on entry (0 means 1)
  KeyList exitKeys{};
  std::string legend{};
};

// A letter highlights the first item with that key letter; Enter chooses the highlighted item:
// Chosen with its number (1-based); Escape: Escaped; an exit key: ExitKey with that key and the
// highlighted item. highlighted: the last item highlighted (the request's when the menu could not
// be shown), to pass back when the menu is shown again.
struct MenuChoice : Choice {
  int highlighted = 0;
};

MenuChoice MenuBox(const MenuRequest& menu);

// A pop-up menu of "!"-separated items ("Yes!No", at most 18), each chosen by its first character.
// choice: the item highlighted at the start (0 means 1, past the end means the last). Enter:
// Chosen with the item number; Escape (or no items): Escaped.
Choice PickMenu(const std::string& title, const std::string& items, int scheme, int choice);

// A list window over items[first..count]. first 0 means 1, or 0 when items[0] is not empty;
// count 0 means the last element. Outside edit mode count drops by one for each blank item (the
// blank items are expected at the end). rows: the visible rows wanted, lowered to the count when
// larger; top: the item on the first row at the start (0 means first). The prompt, when given,
// goes on a row of its own under the title. In edit mode every row is edited in place (the items
// change) and Enter moves down.
struct ListRequest {
  std::string title{};
  int rows = 1;
  int width = 10;  // the column width
  bool leftAligned = true;
  int scheme = 0;
  int top = 0;
  int first = 0;
  int count = 0;
  bool editMode = false;
  std::string prompt{};
  // The item under the bar at the start (0: the one on the first row); the list starts where
  // it shows among the visible rows.
  int highlighted = 0;
  // Outside edit mode: "PgDn=More" on the bottom frame while items follow the last row shown.
  bool moreMark = false;
};

// Enter: Chosen with the item index and its text in value; Escape: Escaped; Ins: ExitKey. rows
// says how many rows the list showed.
struct ListChoice : Choice {
  std::string value{};
  int rows = 0;
};

ListChoice ScrollList(std::vector<std::string>& items, const ListRequest& list);

// A one-field box on rows 9-13 with the prompt above the field. Edits value (which itself is not
// changed) until Enter, Escape or one of exitKeys ends it; any other ending key starts the edit
// again from value. Returns the trimmed text and the ending key (Escape when no window was free).
struct PromptRequest {
  std::string prompt{};
  std::string value{};  // the answer offered
  int length = 0;
  int scheme = PromptScheme;
  KeyList exitKeys{};
};
EditedField PromptBox(const PromptRequest& request);
