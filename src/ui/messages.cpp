/*
 * Turns "!"-separated text into centred boxes. ShowMessage splits the text and hands it to
 * ShowMessageLines, which opens the box, waits for it to end and closes it. ShowPopup returns at
 * once and leaves its window to the caller. ShowMessageLines borrows the FormScheme entries of the
 * shared TheToolkit for its colours and puts them back before it returns.
 */
#include "ui/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/colours.h"
#include "ui/input.h"
#include "machine/keys.h"
#include "machine/clock.h"
#include "machine/keyboard.h"
#include "machine/platform.h"
#include "ui/screen.h"
#include "base/text.h"
#include "ui/windows.h"
#include "ui/toolkit.h"


namespace {
constexpr int MaxMessageLines = 12;
constexpr int ErrorSound = 1;
constexpr int NoticeSound = 6;

// The lines of a "!"-separated text; a "!" at the very end starts no further line.
std::vector<std::string> Lines(std::string_view text, size_t most) {
  // "A!!B" gives three lines with an empty one in the middle, "A!" gives one, and an empty text
  // gives one empty line, so the result has at least one line when most is above 0. Lines beyond
  // most are dropped.
  std::vector<std::string> lines;
  size_t from = 0;
  while (lines.size() < most) {
    const size_t bang = text.find('!', from);
    if (bang == std::string_view::npos) {
      if (from < text.size() || lines.empty()) lines.emplace_back(text.substr(from));
      break;
    }
    lines.emplace_back(text.substr(from, bang - from));
    from = bang + 1;
    if (from == text.size()) break;
  }
  return lines;
}

int Longest(const std::vector<std::string>& lines) {
  size_t w = 0;
  for (const auto& l : lines) w = std::max(w, l.size());
  return static_cast<int>(w);
}

const char* MessageTitle(int kind) {
  switch (kind) {
    case MessageError: return "- ERROR -";
    case MessageErrorWait: return "Error - Press 'F10' To Continue";
    // Any kind other than the two error kinds ends up here, matching the wait for F10 that
    // ShowMessageLines gives to all but MessageError.
    default: return "- Warning - Press 'F10' To Continue";
  }
}
}  // namespace

void ShowMessage(std::string_view text, int kind) { ShowMessageLines(Lines(text, MaxMessageLines), kind); }

void ShowMessageLines(const std::vector<std::string>& given, int kind) {
  const std::string title = MessageTitle(kind);
  std::vector<std::string> lines(given.begin(), given.begin() + long(std::min(given.size(), size_t(MaxMessageLines))));
  // Keeps one text row in the box when the caller passes no lines.
  if (lines.empty()) lines.emplace_back();
  const int n = static_cast<int>(lines.size());
  int width = std::max(Longest(lines), static_cast<int>(title.size()));
  if (width % 2 != 0) ++width;
  width += 2;
  const int x = RoundHalfEven((79 - width) / 2.0);
  // One line gives y = 10 and a window on rows 10 to 14: frame, title, divider, text, frame.
  const int y = RoundHalfEven((21 - n) / 2.0);

  // The box is a scheme-0 window in the alert attributes.
  const int savedFrame = TheToolkit.FrameAttr[FormScheme];
  const int savedTitle = TheToolkit.TitleAttr[FormScheme];
  TheToolkit.FrameAttr[FormScheme] = TheToolkit.AlertFrameAttr;
  TheToolkit.TitleAttr[FormScheme] = TheToolkit.AlertTextAttr;
  const int win = OpenMessageWindow({.top = y, .left = x - 1, .bottom = y + n + 3, .right = x + width + 1,
                                     .scheme = FormScheme, .headerRows = 3, .footerRows = n});
  PrintCentred(2, title, TheToolkit.AlertFrameAttr, win);
  DrawDivider(1, WindowAt(win).right - WindowAt(win).left + 1, 3, TheToolkit.AlertFrameAttr, win);
  for (int i = 0; i < n; ++i) PrintCentred(4 + i, lines[static_cast<size_t>(i)], TheToolkit.AlertTextAttr, win);
  PlaySound(ErrorSound);
  // An Enter typed now answers the box, not a field that filled up before it.
  TheToolkit.FieldRanOff = false;

  if (kind == MessageError) {
    Pause(2);
    // Keys typed while the box was up are not meant for the screen underneath.
    machine::PollInput();
    ClearKeyboard();
  } else {
    // Only the F10 key itself: a plain "D" shares its code.
    while (ReadKey(MenuInput).extended != KeyF10) {
    }
  }
  CloseWindow(win);
  TheToolkit.MessageShown = true;
  TheToolkit.FrameAttr[FormScheme] = savedFrame;
  TheToolkit.TitleAttr[FormScheme] = savedTitle;
}

void ShowNoWindowFree(std::string_view title) {
  // Goes through ShowMessage, whose box is opened with OpenMessageWindow and not with the
  // OpenWindow call that has just failed for the caller. The text makes three lines, with the
  // title in quotes on the second.
  ShowMessage("UNABLE TO OPEN A WINDOW FOR!'" + std::string(title) + "'!ALL " + std::to_string(MaxWindows) +
                  " WINDOWS ARE IN USE",
              MessageErrorWait);
}

int ShowPopup(std::string_view text, int scheme, bool blink, int& win) {
  const std::vector<std::string> lines = Lines(text, MaxMessageLines);
  const int n = static_cast<int>(lines.size());
  const int width = Longest(lines) + 2;
  const int x = RoundHalfEven((81 - width) / 2.0);
  // Three lines give y = 10, a window on rows 10 to 14 and text on its rows 2 to 4, just inside
  // the frame.
  const int y = RoundHalfEven((23 - n) / 2.0);
  const int s = SchemeIndex(scheme);
  win = OpenWindow({.top = y, .left = x - 1, .bottom = y + n + 1, .right = x + width + 1, .scheme = s, .headerRows = 1,
                    .footerRows = 1});
  const int attr = TheToolkit.TitleAttr[s] | (blink ? BlinkBit : 0);
  for (int i = 0; i < n; ++i) PrintCentred(i + 2, lines[static_cast<size_t>(i)], attr, win);
  if (!blink) PlaySound(NoticeSound);
  return win;
}
