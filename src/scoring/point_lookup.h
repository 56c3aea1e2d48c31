// The point assignments applied to one play: the points POINTS gives a play of a position, play
// type and yardage.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

// The pointValue of the first POINTS rule of the position and play type (numbers as text, made two
// digits) whose range holds the yards, both bounds included, compared with signs; the rules are
// tried in ascending order of their low bound, so of two overlapping ranges the lower one wins.
// 0 when no rule matches or POINTS cannot be read. POINTS and its index are opened for the call
// unless the caller holds them open (PointsOpen).
int LookUpPoints(std::string_view position, std::string_view playType, int yards);

// Holds POINTS and its index open for a pass over many plays, with its rules read once; closes
// what it opened.
struct RuleRange;
class PointsOpen {
 public:
  PointsOpen();
  ~PointsOpen();
  PointsOpen(const PointsOpen&) = delete;
  PointsOpen& operator=(const PointsOpen&) = delete;

 private:
  bool openedTable_ = false;
  bool openedIndex_ = false;
  std::unique_ptr<std::vector<RuleRange>> rules_;
};
