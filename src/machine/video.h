// Text video memory: 80 x 25 cells of CP437 character and attribute, and the cursor.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

struct ScreenCell {
  unsigned char ch = ' ';
  unsigned char attr = 7;
  bool operator==(const ScreenCell&) const = default;
};

constexpr int ScreenWidth = 80;
constexpr int ScreenHeight = 25;

// The display adapter code, found on the first call and remembered after it.
int DetectAdapter();
// True for the adapter codes of monochrome displays (1, 2, 4, 6, 8, 11).
bool MonochromeMonitor(int adapterCode);

void WriteText(std::string_view text, int row, int col, int attr);
void FillRegion(int top, int left, int bottom, int right, int attr);
void PaintRegion(int top, int left, int bottom, int right, int attr);
int RegionSize(int top, int left, int bottom, int right);
void SaveRegion(int top, int left, int bottom, int right, std::vector<ScreenCell>& buffer);
void RestoreRegion(int top, int left, int bottom, int right, const std::vector<ScreenCell>& buffer);
// A frame in one of the box styles (machine/box_chars.h).
void DrawBox(int top, int left, int bottom, int right, int style, int attr);
void ScreenBlankAttribute(int attr);
int ScreenRows();

// Cursor: position (1-based), visibility and shape (scan lines of an 8-line character cell).
void SetCursorPosition(int row, int col);
int CursorRow();
int CursorCol();
void ShowCursor(bool visible);
bool CursorVisible();
void SetCursorShape(int startLine, int endLine);
int CursorShapeStart();
int CursorShapeEnd();

// Reading video memory (the console and the tests).
ScreenCell ScreenCellAt(int row, int col);
// The characters of a row (1-based), as CP437 bytes.
std::string ScreenRowText(int row);
// The whole screen as 25 lines of text, for failure reports.
std::string ScreenDump();

namespace machine {
// Clears video memory and the cursor (platform installation).
void ResetVideo();
// Bumped on every change, so the console knows when to look.
uint64_t VideoGeneration();
// The next DetectAdapter asks the console again (a test that changes the adapter).
void ForgetDetectedAdapter();
}  // namespace machine
