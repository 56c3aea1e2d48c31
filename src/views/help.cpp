#include "views/help.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "data/file_access.h"
#include "data/table_in_use.h"
#include "data/table_fields.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "base/league_state.h"
#include "machine/mouse.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "base/text.h"
#include "ui/toolkit.h"

namespace {

// Text lines a screen shows, and records help-input mode edits (title included).
constexpr int MaxHelpLines = 25;
constexpr int HelpRows = 7;
constexpr unsigned char ThinBar = 179;
// Shows as a blank but is not one: a blank line inside the text must not count as the end of the
// list, or the lines below it would never be shown.
constexpr char BlankLookalike = static_cast<char>(255);

// An error number as the messages write it: non-negative numbers with a leading blank.
std::string CodeText(int error) { return (error >= 0 ? " " : "") + NumText(error); }

void ShowError(const std::string& text, const FileResult& result) { ShowMessage(text + CodeText(result.code), MessageErrorWait); }

std::string ScreenDigits(int screen) {
  std::string s = "0000" + NumText(screen);
  return s.substr(s.size() - 4);
}

// The title as shown: the words before "HELP SCREEN", each with a capital first letter.
std::string PrepareTitle(std::string title) {
  const size_t cut = title.find("HELP SCREEN");
  if (cut != std::string::npos) title.resize(cut);
  for (size_t i = 0; i < title.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(title[i]);
    const bool wordStart = i == 0 || title[i - 1] == ' ';
    title[i] = static_cast<char>(wordStart ? std::toupper(c) : std::tolower(c));
  }
  return title;
}

bool KeyBegins(const std::string& key, const std::string& helpKey) {
  return key.compare(0, helpKey.size(), helpKey) == 0;
}

// The text of every live record of the key, in the order the records were added.
std::vector<std::string> ReadScreen(const std::string& helpKey, size_t limit) {
  std::vector<std::string> texts;
  std::string key;
  int32_t recordNo = 0;
  FileResult found = FindKey(HelpFile, HelpByScreen, helpKey, key, recordNo);
  while (found && KeyBegins(key, helpKey) && texts.size() < limit) {
    std::string record;
    if (ReadRecord(HelpFile, recordNo, record) && !RecordDeleted(record))
      texts.push_back(GetField(record, HelpFile, HelpTextField));
    found = NextKey(HelpFile, HelpByScreen, key, recordNo);
  }
  return texts;
}

struct HelpEntry {
  std::string key;
  int32_t recordNo;
};

// Every index entry of the key, live or not.
FileResult ScreenEntries(const std::string& helpKey, std::vector<HelpEntry>& entries) {
  entries.clear();
  std::string key;
  int32_t recordNo = 0;
  FileResult found = FindKey(HelpFile, HelpByScreen, helpKey, key, recordNo);
  while (found && KeyBegins(key, helpKey)) {
    entries.push_back({key, recordNo});
    found = NextKey(HelpFile, HelpByScreen, key, recordNo);
  }
  // Only "no such key" or the end of the index means every entry was seen.
  return found || found.NotFound() ? FileDone(HelpFile, FileAction::Reading) : found;
}

// Removes the entries with their records, stopping at the first that could not go.
FileResult RemoveEntries(const std::vector<HelpEntry>& entries) {
  for (const HelpEntry& e : entries) {
    if (const FileResult removed = DeleteKey(HelpFile, HelpByScreen, e.key, e.recordNo); !removed) return removed;
    if (const FileResult removed = DeleteRecord(HelpFile, e.recordNo); !removed) return removed;
  }
  return FileDone(HelpFile, FileAction::Writing);
}

// Adds the edited lines as new records. The old records go only after every new one is in, so
// that a program ended half way leaves the old text whole. A line that cannot be stored takes
// the new lines out again: the old text stays.
bool StoreScreen(const std::string& topic, int screen, const std::string& helpKey,
                 const std::vector<std::string>& lines) {
  int last = 0;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i)
    if (!TrimText(lines[static_cast<size_t>(i)]).empty()) last = i;
  std::vector<HelpEntry> added;
  for (int i = 1; i <= last; ++i) {
    std::string record = BlankRecord(HelpFile);
    PutField(record, HelpFile, HelpTopicField, topic);
    PutField(record, HelpFile, HelpScreenField, ScreenDigits(screen));
    PutField(record, HelpFile, HelpTextField, lines[static_cast<size_t>(i)]);
    int32_t recordNo = 0;
    const FileResult written = WriteRecord(HelpFile, recordNo, record);
    bool stored = bool(written);
    if (!written) {
      ShowError("ERROR PUTTING HELP DATA", written);
    } else if (const FileResult keyed = AddKey(HelpFile, HelpByScreen, helpKey, recordNo); !keyed) {
      ShowError("ERROR ADDING INDEX", keyed);
      if (const FileResult undone = DeleteRecord(HelpFile, recordNo); !undone)
        ShowError("ERROR DELETING HELP DATA", undone);
      stored = false;
    }
    if (!stored) {
      if (const FileResult undone = RemoveEntries(added); !undone) ShowError("ERROR DELETING HELP DATA", undone);
      return false;
    }
    added.push_back({helpKey, recordNo});
  }
  return true;
}

void CloseHelp(TableInUse& help) {
  const FileResult closed = help.Close();
  if (!closed) ShowError(closed.OfIndex() ? "ERROR CLOSING INDEX FILE" : "ERROR CLOSING DATA FILE", closed);
}

}  // namespace

std::string HelpKey(const std::string& topic, int screen) { return PadRight(topic, 8) + ScreenDigits(screen); }

void ShowHelp(const std::string& topic, int screen, int /*placement*/) {
  TableInUse help(HelpFile, DataAnd({HelpByScreen}));
  if (!help) {
    ShowError(help.Opened().OfIndex() ? "ERROR OPENING HELP INDEX " : "ERROR OPENING HELP DATA ", help.Opened());
    return;
  }

  const std::string helpKey = HelpKey(topic, screen);
  const bool editing = TheLeague.HelpEditMode;
  std::vector<std::string> texts = ReadScreen(helpKey, editing ? MaxHelpLines : MaxHelpLines + 1);
  if (!editing && texts.empty()) {
    CloseHelp(help);
    return;
  }

  const bool pointerWasOn = TheToolkit.MousePresent && TheToolkit.MousePointerOn;
  if (pointerWasOn) {
    MouseHidePointer();
    TheToolkit.MousePointerOn = false;
  }

  // Element 0 stays empty: the list runs from line 1.
  std::vector<std::string> lines{""};
  std::string title;
  int count = 0;
  if (editing) {
    title = helpKey;
    lines.insert(lines.end(), texts.begin(), texts.end());
    lines.resize(MaxHelpLines + 1);
    count = MaxHelpLines;
  } else {
    title = PrepareTitle(texts.front());
    if (helpKey != "MAINMENU0010") title = CentreText(title, 37) + static_cast<char>(ThinBar) + " Help";
    lines.insert(lines.end(), texts.begin() + 1, texts.end());
    for (int i = 1; i < static_cast<int>(lines.size()); ++i)
      if (!TrimText(lines[static_cast<size_t>(i)]).empty()) count = i;
    // A title without text shows one blank line.
    if (count < 1) count = 1;
    lines.resize(static_cast<size_t>(count) + 1);
    for (int i = 1; i < count; ++i)
      if (TrimText(lines[static_cast<size_t>(i)]).empty()) lines[static_cast<size_t>(i)] = BlankLookalike;
  }

  (void)ScrollList(lines, {.title = title, .rows = HelpRows, .width = 40, .scheme = HelpScheme, .first = 1,
                          .count = count, .editMode = editing, .moreMark = true});

  if (editing) {
    // The old entries as they are now, so that the new ones are not taken for them.
    std::vector<HelpEntry> old;
    if (const FileResult listed = ScreenEntries(helpKey, old); !listed) {
      ShowError("ERROR DELETING HELP DATA", listed);
    } else if (StoreScreen(topic, screen, helpKey, lines)) {
      if (const FileResult removed = RemoveEntries(old); !removed) ShowError("ERROR DELETING HELP DATA", removed);
    }
  }
  CloseHelp(help);
  if (pointerWasOn) {
    MouseShowPointer();
    TheToolkit.MousePointerOn = true;
  }
}

void InstallHelp() { TheToolkit.HelpHook = ShowHelp; }
