// The progress window of a pass over the week's records: opened with its title, stepped once per
// record, closed when the pass ends.
#pragma once
#include <string_view>

class WeekProgress {
 public:
  // total: the records the pass expects (the bar is stepped against it; more steps do no harm).
  WeekProgress(std::string_view title, int total);
  ~WeekProgress();
  WeekProgress(const WeekProgress&) = delete;
  WeekProgress& operator=(const WeekProgress&) = delete;
  void Step();

 private:
  int win_ = 0;
  int col_ = 0;
  int barLength_ = 0;
  int total_ = 0;
  int done_ = 0;
};
