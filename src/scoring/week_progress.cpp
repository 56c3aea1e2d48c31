/*
 * The window opens with the object and closes with it, and steps beyond the expected total are
 * dropped before they reach the bar.
 */
#include "scoring/week_progress.h"

#include "ui/colours.h"
#include "ui/progress.h"
#include "ui/windows.h"

WeekProgress::WeekProgress(std::string_view title, int total) : total_(total) {
  win_ = OpenProgress(title, PromptScheme, true, col_, barLength_);
}

WeekProgress::~WeekProgress() { CloseWindow(win_); }

void WeekProgress::Step() {
  if (done_ >= total_) return;
  StepProgress(barLength_, total_, ++done_, col_, win_);
}
